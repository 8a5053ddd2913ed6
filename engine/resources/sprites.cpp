/*
 * Finds pictures and JSON animations under an ordered list of root folders and hands them out as
 * shared, cached objects. A sprite request goes from the normalised path to the cache, then root
 * by root to a file, whose size comes from the SVG text or the PNG header and whose JSON sidecar
 * may adjust it. Folder listings and animations are built on that same lookup. One state object
 * holds roots, caches and reported problems under a single mutex. A path that failed stays null
 * until the caches are cleared or the roots are set again.
 */
#include "engine/resources/sprites.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/resources/asset_index.h"
#include "engine/resources/regular_file.h"

namespace eng::Resources {
namespace {

struct PictureState {
    // Recursive because LoadAnimation holds it while calling ResolveAssetFile and LoadSprite,
    // which lock it again; a plain mutex would deadlock there.
    std::recursive_mutex mutex;
    std::vector<std::string> roots{"assets"};
    std::unordered_map<std::string, SpritePtr> sprites;
    std::unordered_map<std::string, std::shared_ptr<const AnimationController>> animations;
    // Paths already reported missing: the error is written once per path.
    std::unordered_set<std::string> reported;
};

PictureState& State() {
    static PictureState s;
    return s;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Gives one cache key to several spellings: "./Coin/coin" and "/Coin/coin" both become
// "Coin/coin". Slashes and dots further inside the path are left as they are.
std::string Normalise(std::string_view path) {
    while (path.starts_with("./")) path.remove_prefix(2);
    while (path.starts_with('/')) path.remove_prefix(1);
    return std::string(path);
}

// An empty root or "." adds no prefix, and a root's own trailing slash is not doubled: "mods/" and
// "a.svg" give "mods/a.svg".
std::string JoinRoot(const std::string& root, const std::string& rel) {
    if (root.empty() || root == ".") return rel;
    if (root.back() == '/') return root + rel;
    return root + "/" + rel;
}

// Reports a problem with `key` once; later calls for the same key are quiet.
template <class... A>
void ErrorOnce(const std::string& key, fmt::format_string<A...> f, A&&... args) {
    // Takes no lock itself, so the caller must hold the state mutex. The key does more than
    // silence repeats: LoadSprite takes a reported bare path, and LoadAnimation a reported "anim:"
    // path, as a known failure. Problems that still leave a usable result therefore need a
    // different key, such as "sidecar:" in front or ":fps" behind.
    auto& st = State();
    if (!st.reported.insert(key).second) return;
    Log::Error(f, std::forward<A>(args)...);
}

// SVG lengths at the 96 dpi SDL_image rasterises with; percentages and
// font-relative units give no natural size.
std::optional<float> ParseLength(std::string_view v) {
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    if (v.empty()) return std::nullopt;
    float value = 0.f;
    // from_chars stops at the unit; an "e" not followed by digits ("em") is
    // left to the unit, as in strtod.
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc()) return std::nullopt;
    size_t n = static_cast<size_t>(ptr - v.data());
    // For "72pt" the number ends after "72", the unit is "pt", and the result is 72 * 96 / 72 = 96
    // pixels.
    std::string_view unit = v.substr(n);
    float scale;
    if (unit.empty() || unit == "px")
        scale = 1.f;
    else if (unit == "pt")
        scale = 96.f / 72.f;
    else if (unit == "pc")
        scale = 16.f;
    else if (unit == "mm")
        scale = 96.f / 25.4f;
    else if (unit == "cm")
        scale = 96.f / 2.54f;
    else if (unit == "in")
        scale = 96.f;
    else
        return std::nullopt;
    // Zero and negative lengths count as no size, which lets SvgNaturalSize fall back on the
    // viewBox.
    if (value <= 0.f) return std::nullopt;
    return value * scale;
}

// One attribute of a tag: its name, its value, and where the whole
// `name="value"` stands in the tag's attribute text.
struct AttributeSpan {
    std::string_view name, value;
    // Offsets into the tag text, with end one past the closing quote, so SvgStretchedTo can cut
    // the attribute out by copying what stands before begin and after end.
    size_t begin = 0, end = 0;
};

// Calls `fn` for each attribute of one tag's attribute text, in order, until
// it returns false. False when a quoted value is left open.
template <class Fn>
bool ForEachAttribute(std::string_view tag, Fn fn) {
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() &&
               !(std::isalpha(static_cast<unsigned char>(tag[i])) || tag[i] == '_'))
            ++i;
        size_t nameStart = i;
        while (i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) ||
                                  tag[i] == '-' || tag[i] == '_' || tag[i] == ':' || tag[i] == '.'))
            ++i;
        std::string_view attr = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        // A name without "=" or with an unquoted value is not passed to fn; the scan goes on from
        // where it stands.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        char quote = tag[i++];
        size_t close = tag.find(quote, i);
        if (close == std::string_view::npos) return false;
        // An early stop returns true as well, because the text after it has not been looked at and
        // cannot be called unclosed.
        if (!fn(AttributeSpan{attr, tag.substr(i, close - i), nameStart, close + 1})) return true;
        i = close + 1;
    }
    return true;
}

// Value of attribute `name` in the attribute text of one tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::optional<std::string_view> found;
    bool closed = ForEachAttribute(tag, [&](const AttributeSpan& a) {
        // Names are compared exactly, case included. Stopping at the first match means that an
        // open quote further on does no harm, while one before the match makes the whole lookup
        // come back empty.
        if (a.name != name) return true;
        found = a.value;
        return false;
    });
    return closed ? found : std::nullopt;
}

// The attribute text of the root <svg ...> tag, skipping the prolog,
// comments and doctype.
std::optional<std::string_view> SvgRootTag(std::string_view text) {
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            // A comment is jumped over whole, so an "<svg" written inside it is not mistaken for
            // the root.
            size_t end = text.find("-->", i);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 3;
            continue;
        }
        // The character after "<svg" must end the tag name, so a longer name that merely starts
        // with those letters is passed over.
        if (rest.starts_with("<svg") && rest.size() > 4 &&
            (std::isspace(static_cast<unsigned char>(rest[4])) || rest[4] == '>' ||
             rest[4] == '/')) {
            // Quotes are tracked because a ">" inside an attribute value does not end the tag.
            char quote = 0;
            for (size_t k = 4; k < rest.size(); ++k) {
                if (quote) {
                    if (rest[k] == quote) quote = 0;
                } else if (rest[k] == '"' || rest[k] == '\'') {
                    quote = rest[k];
                } else if (rest[k] == '>') {
                    // A view into the caller's text, from just after "<svg" up to the ">", so a
                    // self-closing tag keeps its "/" at the end. SvgStretchedTo depends on both
                    // facts.
                    return rest.substr(4, k - 4);
                }
            }
            return std::nullopt;
        }
        ++i;
    }
    return std::nullopt;
}

// A viewBox's four numbers: origin and size (both sizes positive).
std::optional<Rect> ParseViewBoxRect(std::string_view v) {
    float nums[4];
    int count = 0;
    size_t i = 0;
    while (count < 4 && i < v.size()) {
        while (i < v.size() && (std::isspace(static_cast<unsigned char>(v[i])) || v[i] == ',')) ++i;
        size_t start = i;
        while (i < v.size() && !(std::isspace(static_cast<unsigned char>(v[i])) || v[i] == ','))
            ++i;
        // Only separators were left, so there are fewer than four numbers and the count check
        // below refuses the text.
        if (start == i) break;
        auto [ptr, ec] = std::from_chars(v.data() + start, v.data() + i, nums[count]);
        // Each piece must be a number to its last character: "0 0 100 50" and "0,0,100,50" pass,
        // "0 0 100px 50" does not.
        if (ec != std::errc() || ptr != v.data() + i) return std::nullopt;
        ++count;
    }
    // Refusing sizes of zero or less here is what lets SvgNaturalSize divide by the box's sides.
    // Text after the fourth number is not examined.
    if (count != 4 || nums[2] <= 0.f || nums[3] <= 0.f) return std::nullopt;
    return Rect{nums[0], nums[1], nums[2], nums[3]};
}

std::optional<Vec2> ParseViewBox(std::string_view v) {
    auto r = ParseViewBoxRect(v);
    if (!r) return std::nullopt;
    return Vec2{r->w, r->h};
}

// Width and height from a PNG's IHDR chunk, without decoding the pixels.
std::optional<Vec2> PngHeaderSize(const std::string& file) {
    std::string refusal;
    SDL_RWops* rw = OpenRegularFile(file, refusal);
    if (!rw) return std::nullopt;
    unsigned char h[24] = {};
    size_t got = SDL_RWread(rw, h, 1, sizeof(h));
    SDL_RWclose(rw);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == sizeof(h) && std::equal(kSignature, kSignature + 8, h) &&
        std::equal(h + 12, h + 16, "IHDR")) {
        // PNG stores its numbers with the highest byte first: 00 00 01 00 makes 256. The signature
        // takes 8 bytes, the chunk's length and name another 8, so the width stands at offset 16
        // and the height at 20.
        auto be32 = [&](int o) {
            return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) |
                   h[o + 3];
        };
        return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    }
    // Not a plain PNG header: let SDL_image decode it once for its size.
    rw = OpenRegularFile(file, refusal);
    // The 1 passes ownership of rw to SDL_image, which closes it whether or not the decoding
    // works, so there is no close here.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return std::nullopt;
    Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return size;
}

void ApplySidecar(const std::string& path, const std::string& sidecarFile, Sprite& sprite) {
    std::string text;
    // Having no sidecar is an ordinary case and leaves the sprite's defaults alone. The fields
    // below are checked one by one, so a bad "ppu" does not keep a good "pivot" from being
    // applied.
    if (!ReadAssetBytes(sidecarFile, text)) return;
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // The sidecar's problems share this key, so one sprite logs just the first of them, and
        // the sprite itself still loads.
        ErrorOnce("sidecar:" + path, "sprite {}: {} is not a valid JSON object; using defaults",
                  path, sidecarFile);
        return;
    }
    if (auto it = j.find("ppu"); it != j.end()) {
        if (it->is_number() && it->get<float>() > 0.f)
            sprite.pixelsPerUnit = it->get<float>();
        else
            ErrorOnce("sidecar:" + path, "sprite {}: \"ppu\" in {} must be a positive number", path,
                      sidecarFile);
    }
    if (auto it = j.find("pivot"); it != j.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            sprite.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            ErrorOnce("sidecar:" + path, "sprite {}: \"pivot\" in {} must be [x, y]", path,
                      sidecarFile);
    }
    if (auto it = j.find("rasterScale"); it != j.end()) {
        // Below 1/16 nothing of a picture would be left to scale up.
        if (it->is_number() && it->get<float>() >= 1.f / 16.f && it->get<float>() <= 1.f)
            sprite.rasterScale = it->get<float>();
        else
            ErrorOnce("sidecar:" + path,
                      "sprite {}: \"rasterScale\" in {} must be a number from 0.0625 to 1", path,
                      sidecarFile);
    }
}

// A null result has been reported under the bare path, which makes LoadSprite answer null from
// then on without reading the file again.
SpritePtr BuildSprite(const std::string& path, const std::string& file, bool isSvg) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->file = file;
    sprite->isSvg = isSvg;
    std::optional<Vec2> size;
    if (isSvg) {
        std::string text;
        if (ReadAssetBytes(file, text)) size = SvgNaturalSize(text);
        if (!size) {
            ErrorOnce(path, "sprite {}: {} has no usable width/height or viewBox", path, file);
            return nullptr;
        }
    } else {
        size = PngHeaderSize(file);
        if (!size) {
            ErrorOnce(path, "sprite {}: cannot read {}: {}", path, file, IMG_GetError());
            return nullptr;
        }
    }
    // Rounded to the nearest pixel and kept to at least one: 12.5 by 0.3 becomes 13 by 1.
    sprite->widthPx = std::max(1, static_cast<int>(std::lround(size->x)));
    sprite->heightPx = std::max(1, static_cast<int>(std::lround(size->y)));
    // ".svg" and ".png" are both four characters long, so "assets/Coin/coin.png" leads to
    // "assets/Coin/coin.json". The sidecar thus comes from the same root as the picture.
    std::string stem = file.substr(0, file.size() - 4);
    ApplySidecar(path, stem + ".json", *sprite);
    return sprite;
}

// Compares names with digit runs taken as numbers: "2" < "10", "a9" < "a10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = std::isdigit(static_cast<unsigned char>(a[i]));
        bool db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            std::string_view na(a.data() + i, ie - i), nb(b.data() + j, je - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // sort as text just as they do as numbers. Nothing is converted, so long runs cannot
            // overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie, j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i, ++j;
    }
    // One name has run out, and the one with less left goes first: "a" before "a1". Names that
    // differ only in leading zeros, such as "01" and "1", count as equal.
    return a.size() - i < b.size() - j;
}

// "EnemySprites/" and "./EnemySprites" both give "EnemySprites"; "/" gives an empty prefix, which
// stands for the roots themselves.
std::string FolderPrefix(const std::string& folder) {
    std::string f = Normalise(folder);
    while (!f.empty() && f.back() == '/') f.pop_back();
    return f;
}

// Comes back empty only when the JSON is not an object. A bad fps keeps the clip's default, and a
// clip without frames is logged but still returned. It reports through ErrorOnce and so relies on
// the lock LoadAnimation holds.
std::optional<AnimationClip> ParseClip(const std::string& path, const std::string& name,
                                       const nlohmann::json& j) {
    if (!j.is_object()) {
        ErrorOnce("anim:" + path + ":" + name, "animation {}: clip \"{}\" is not an object", path,
                  name);
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = name;
    if (auto it = j.find("fps"); it != j.end()) {
        if (it->is_number() && it->get<float>() > 0.f)
            clip.fps = it->get<float>();
        else
            ErrorOnce("anim:" + path + ":" + name + ":fps",
                      "animation {}: clip \"{}\" needs a positive fps", path, name);
    }
    if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) clip.loop = it->get<bool>();
    auto frames = j.find("frames");
    if (frames != j.end() && frames->is_string()) {
        // A string names a folder, whose pictures come in natural name order; an array names
        // single sprites and keeps the order written.
        clip.frames = LoadSpritesUnder(frames->get<std::string>());
    } else if (frames != j.end() && frames->is_array()) {
        for (const auto& f : *frames) {
            if (!f.is_string()) continue;
            // A sprite that fails to load is left out and the later ones move up, so a frame's
            // index can differ from its place in the JSON.
            if (SpritePtr s = LoadSprite(f.get<std::string>())) clip.frames.push_back(std::move(s));
        }
    }
    if (clip.frames.empty())
        ErrorOnce("anim:" + path + ":" + name + ":frames",
                  "animation {}: clip \"{}\" has no frames", path, name);
    return clip;
}

}  // namespace

void SetAssetRoots(std::vector<std::string> roots) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // Cached results and remembered failures were found under the old roots, so they have to go
    // together with them; otherwise a path missing before would stay missing under the new ones.
    st.roots = std::move(roots);
    st.sprites.clear();
    st.animations.clear();
    st.reported.clear();
}

const std::vector<std::string>& AssetRoots() {
    return State().roots;
}

bool ReadAssetBytes(const std::string& file, std::string& out) {
    std::string refusal;
    SDL_RWops* rw = OpenRegularFile(file, refusal);
    if (!rw) return false;
    // Cleared only after the file has opened, so a false result leaves the caller's string
    // untouched. An empty file gives true and an empty string.
    out.clear();
    Sint64 size = SDL_RWsize(rw);
    // The size only serves to reserve memory, since SDL may report a negative one when it is
    // unknown; the loop reads until no more bytes come.
    if (size > 0) out.reserve(static_cast<size_t>(size));
    char buf[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buf, 1, sizeof(buf))) > 0) out.append(buf, n);
    SDL_RWclose(rw);
    return true;
}

bool AssetFileExists(const std::string& file) {
    std::string refusal;
    // Existence is tested by opening the file, because SDL can reach Android assets that the file
    // system calls do not see.
    SDL_RWops* rw = OpenRegularFile(file, refusal);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::string ResolveAssetFile(const std::string& relPath, std::string* refusal) {
    if (refusal) refusal->clear();
    if (relPath.empty()) return {};
    auto note = [&](const std::string& full) {
        // Only the first obstacle is kept, so the message names the earliest root that holds
        // something unreadable under this name.
        if (!refusal || !refusal->empty()) return;
        if (std::string kind = NonRegularKind(full); !kind.empty())
            *refusal = full + " is " + kind + ", not a regular file";
    };
    // An absolute path bypasses the roots. This has to come before Normalise, which would strip
    // the leading slash and turn it into a relative one.
    if (relPath.front() == '/') {
        if (AssetFileExists(relPath)) return relPath;  // no earlier root to have refused
        note(relPath);
        return {};
    }
    std::string rel = Normalise(relPath);
    auto& st = State();
    std::lock_guard lock(st.mutex);
    for (const auto& root : st.roots) {
        std::string full = JoinRoot(root, rel);
        if (AssetFileExists(full)) {
            if (refusal) refusal->clear();  // a later root has it: nothing was refused
            return full;
        }
        note(full);
    }
    return {};
}

std::optional<Vec2> SvgNaturalSize(std::string_view svgText) {
    auto tag = SvgRootTag(svgText);
    if (!tag) return std::nullopt;
    std::optional<float> w, h;
    // A width such as "100%" parses to nothing and is then treated as not given.
    if (auto a = Attribute(*tag, "width")) w = ParseLength(*a);
    if (auto a = Attribute(*tag, "height")) h = ParseLength(*a);
    std::optional<Vec2> box;
    if (auto a = Attribute(*tag, "viewBox")) box = ParseViewBox(*a);
    if (w && h) return Vec2{*w, *h};
    // One side given: the other follows the viewBox's proportions.
    if (w && box) return Vec2{*w, *w * box->y / box->x};
    // Height 100 with a viewBox of 100 by 50 gives a width of 100 * 100 / 50 = 200.
    if (h && box) return Vec2{*h * box->x / box->y, *h};
    // Also reached with one side given and no viewBox, in which case the result is empty.
    return box;
}

std::optional<std::string> SvgStretchedTo(std::string_view svgText, int widthPx, int heightPx,
                                          int bandTop, int bandHeight) {
    if (widthPx <= 0 || heightPx <= 0) return std::nullopt;
    // No band means the full height, so the code below needs just one case.
    if (bandHeight <= 0) bandTop = 0, bandHeight = heightPx;
    if (bandTop < 0 || bandTop + bandHeight > heightPx) return std::nullopt;
    auto tag = SvgRootTag(svgText);
    if (!tag) return std::nullopt;
    std::optional<Rect> box;
    if (auto a = Attribute(*tag, "viewBox")) box = ParseViewBoxRect(*a);
    if (!box) {
        std::optional<Vec2> natural = SvgNaturalSize(svgText);
        if (!natural) return std::nullopt;
        // With no usable viewBox the drawing's units are its natural pixels, counted from the
        // origin.
        box = Rect{0.f, 0.f, natural->x, natural->y};
    }
    // The root tag again without its size, view and proportion rules, then
    // the new ones: the drawing's own coordinates fill the new size (the
    // band's rows of it).
    std::string attrs;
    size_t copied = 0;
    bool closed = ForEachAttribute(*tag, [&](const AttributeSpan& a) {
        if (a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio" ||
            a.name == "viewBox") {
            attrs.append(tag->substr(copied, a.begin - copied));
            // copied marks how far the old text has been dealt with. Of ` id="a" width="5"
            // fill="red"` the part before width is kept, width is jumped over, and the rest
            // follows with the final append.
            copied = a.end;
        }
        return true;
    });
    // With an open quote the scan ended early and attributes to be dropped may remain, so no text
    // is built.
    if (!closed) return std::nullopt;
    attrs.append(tag->substr(copied));
    // A box 50 units high drawn on 200 rows has 0.25 units per row; a band of 50 rows from row 100
    // then starts 25 units down and is 12.5 units high.
    const double unitsPerRow = static_cast<double>(box->h) / heightPx;
    std::string sized = fmt::format(
        " width=\"{}\" height=\"{}\" preserveAspectRatio=\"none\" viewBox=\"{} {} {} {}\"", widthPx,
        bandHeight, box->x, box->y + bandTop * unitsPerRow, box->w, bandHeight * unitsPerRow);
    // The subtraction is valid because the tag is a view into svgText itself, not a copy. The
    // offset falls just after "<svg", where the new attributes go in with their own leading space.
    const size_t tagAt = static_cast<size_t>(tag->data() - svgText.data());
    std::string out;
    out.reserve(svgText.size() + sized.size());
    out.append(svgText.substr(0, tagAt));
    out.append(sized);
    out.append(attrs);
    out.append(svgText.substr(tagAt + tag->size()));
    return out;
}

SpritePtr LoadSprite(const std::string& rawPath) {
    std::string path = Normalise(rawPath);
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (auto it = st.sprites.find(path); it != st.sprites.end()) return it->second;
    // A path already reported has failed before, so no file is looked at again.
    if (st.reported.count(path)) return nullptr;

    // Root by root, SVG before PNG: a later root (the base game) never hides
    // a picture an earlier one (an override) provides.
    SpritePtr sprite;
    // Kept apart from sprite, because a picture that exists but cannot be read sets found and
    // leaves sprite null. That ends the search, so a broken override is reported and not replaced
    // by a later root's picture.
    bool found = false;
    std::string refused;
    std::vector<std::pair<std::string, bool>> names;
    // A written extension limits the search to that format. The extension stays in the cache key,
    // so "Coin/coin" and "Coin/coin.svg" are separate entries.
    if (EndsWith(path, ".svg"))
        names = {{path, true}};
    else if (EndsWith(path, ".png"))
        names = {{path, false}};
    else
        names = {{path + ".svg", true}, {path + ".png", false}};
    for (const auto& root : st.roots) {
        for (const auto& [rel, isSvg] : names) {
            std::string file = JoinRoot(root, rel);
            if (!AssetFileExists(file)) {
                if (std::string kind = NonRegularKind(file); !kind.empty() && refused.empty())
                    refused = file + " is " + kind + ", not a regular file";
                continue;
            }
            found = true;
            sprite = BuildSprite(path, file, isSvg);
            break;
        }
        if (found) break;
    }
    // An obstacle matters only when no root had the picture; it then replaces the plain "not
    // found" message, which would mislead someone who sees a thing of that name on disk.
    if (!found && !refused.empty()) {
        ErrorOnce(path, "sprite {} not loaded: {}", path, refused);
        return nullptr;
    }
    if (!found) {
        std::string roots;
        for (const auto& r : st.roots) roots += (roots.empty() ? "" : ", ") + r;
        ErrorOnce(path, "sprite not found: {} (no .svg or .png under {})", path, roots);
        return nullptr;
    }
    // A null sprite is not stored; the entry BuildSprite made in reported already answers for it.
    if (sprite) st.sprites.emplace(path, sprite);
    return sprite;
}

std::vector<SpritePtr> LoadSpritesUnder(const std::string& folder) {
    std::string prefix = FolderPrefix(folder);
    std::map<std::string, bool> stems;  // stem -> seen; the map dedupes .svg/.png pairs
    bool anyFolder = false;
    std::vector<std::string> roots;
    {
        auto& st = State();
        std::lock_guard lock(st.mutex);
        // The roots are copied so that the folder listing below runs without this function holding
        // the lock, though LoadAnimation may still hold it around the call.
        roots = st.roots;
    }
    // Folder listing needs a real file system (desktop, tests, the browser's); an
    // Android build reads the build's index of pictures instead (asset_index.h).
    for (const auto& root : roots) {
        std::error_code ec;
        std::filesystem::path dir = JoinRoot(root, prefix);
        if (!std::filesystem::is_directory(dir, ec)) continue;
        anyFolder = true;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string ext = entry.path().extension().string();
            if (ext != ".svg" && ext != ".png") continue;
            // Stems from all roots are merged, so an override root can add pictures to a folder or
            // replace some of them. Which root's file is used is settled later by LoadSprite.
            stems.emplace(entry.path().stem().string(), true);
        }
    }
    // No folder to list (an APK): the build's index of pictures names them.
    if (!anyFolder) {
        // Reached only when no root has the folder; one that exists but holds no pictures gives an
        // empty list without an error.
        std::string text;
        const std::string index = ResolveAssetFile(kAssetIndexFile);
        if (!index.empty() && ReadAssetBytes(index, text)) {
            for (auto& stem : PicturesInIndex(text, prefix)) stems.emplace(std::move(stem), true);
            // An index that names nothing under the prefix counts as a missing folder, so the
            // error below is still logged.
            anyFolder = !stems.empty();
        }
    }
    std::vector<std::string> names;
    for (const auto& [stem, seen] : stems) names.push_back(stem);
    // The map hands the names over in text order, with "10" before "2", so they are sorted again
    // by number.
    std::sort(names.begin(), names.end(), NaturalLess);
    std::vector<SpritePtr> out;
    for (const auto& n : names)
        if (SpritePtr s = LoadSprite(prefix.empty() ? n : prefix + "/" + n))
            out.push_back(std::move(s));
    if (!anyFolder) {
        auto& st = State();
        // The earlier lock ended with its block, and ErrorOnce needs the mutex held.
        std::lock_guard lock(st.mutex);
        ErrorOnce("folder:" + prefix, "sprite folder not found: {}/", prefix);
    }
    return out;
}

std::shared_ptr<const AnimationController> LoadAnimation(const std::string& rawPath) {
    std::string path = Normalise(rawPath);
    // The five characters of ".json" are dropped, so "WeaponAnim/sword.json" and
    // "WeaponAnim/sword" share one cache entry.
    if (EndsWith(path, ".json")) path.resize(path.size() - 5);
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (auto it = st.animations.find(path); it != st.animations.end()) return it->second;
    if (st.reported.count("anim:" + path)) return nullptr;

    std::string refused;
    std::string file = ResolveAssetFile(path + ".json", &refused);
    std::string text;
    if (file.empty() || !ReadAssetBytes(file, text)) {
        if (!refused.empty())
            ErrorOnce("anim:" + path, "animation {} not loaded: {}", path, refused);
        else
            ErrorOnce("anim:" + path, "animation not found: {}.json", path);
        return nullptr;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        ErrorOnce("anim:" + path, "animation {}: {} is not a valid JSON object", path, file);
        return nullptr;
    }
    auto controller = std::make_shared<AnimationController>();
    // The presence of "clips" chooses the form: with it the file is a set of named clips, without
    // it the whole object is read as a single clip.
    if (auto clips = j.find("clips"); clips != j.end()) {
        if (!clips->is_object() || clips->empty()) {
            ErrorOnce("anim:" + path, "animation {}: \"clips\" must be an object of named clips",
                      path);
            return nullptr;
        }
        for (const auto& [name, clipJson] : clips->items())
            if (auto clip = ParseClip(path, name, clipJson))
                controller->clips.push_back(std::move(*clip));
        if (controller->clips.empty()) {
            ErrorOnce("anim:" + path, "animation {}: no usable clip", path);
            return nullptr;
        }
        std::string def;
        if (auto d = j.find("default"); d != j.end() && d->is_string()) def = d->get<std::string>();
        if (def.empty() || !controller->Find(def)) {
            if (!def.empty())
                ErrorOnce("anim:" + path + ":default",
                          "animation {}: default clip \"{}\" does not exist", path, def);
            // A missing or unknown default falls back on the first clip. nlohmann::json keeps
            // object keys sorted, so that is the first by name, not the first written: of "walk"
            // and "idle" it is "idle".
            def = controller->clips.front().name;
        }
        controller->defaultClip = def;
    } else {
        // Takes what follows the last slash, so "WeaponAnim/sword" names its clip "sword"; a path
        // without a slash is used whole.
        std::string name =
            path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        auto clip = ParseClip(path, name, j);
        if (!clip) return nullptr;
        controller->defaultClip = clip->name;
        controller->clips.push_back(std::move(*clip));
    }
    // Stored even when frames or settings were left out, so later calls return this same
    // controller until the caches are cleared.
    st.animations.emplace(path, controller);
    return controller;
}

void ClearPictureCaches() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // The roots stay as they are, unlike in SetAssetRoots. Dropping the reported keys too makes
    // failed paths searchable again and lets their errors be logged anew.
    st.sprites.clear();
    st.animations.clear();
    st.reported.clear();
}

}  // namespace eng::Resources
