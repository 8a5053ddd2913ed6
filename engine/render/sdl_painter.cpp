#include "engine/render/sdl_painter.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/raster_cache.h"
#include "engine/render/text_layout.h"
#include "engine/resources/sprites.h"

namespace eng {
namespace {
// Bucket marking a picture loaded at its own size (PNG).
constexpr int kNativeBucket = INT32_MIN;
// Buckets from here on are SVG rasters made exactly (bucket - base) pixels
// wide; the 1.25x steps stay far below.
constexpr int kExactBucketBase = 1 << 20;
// Laid-out strings kept at most, textures or not (MeasureText-only entries
// hold no texture but still take memory).
constexpr size_t kMaxTextEntries = 4096;
// Open font objects (one per size, boldness and outline) kept from one frame
// to the next at most; each holds a couple of hundred kilobytes of the font's
// tables.
constexpr size_t kMaxFonts = 8;

// Whether a raster `have` pixels long may stand in for `want`: within a
// pixel, or within 1% for large pictures.
bool NearSize(float have, float want) {
    return std::fabs(have - want) <= std::max(0.999f, 0.01f * want);
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
}

// A colour's channels as bytes, at full alpha.
SDL_Color Rgb(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), 255};
}

bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

size_t HashCombine(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Whether every pixel of `s` is fully opaque (a surface without alpha is).
bool Opaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) return true;
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

// The texture format whose channels sit where the window's do, so the
// software renderer blends with its straight loop instead of swapping
// channels pixel by pixel; 0 (keep the picture's own) for other windows.
Uint32 BlitFriendlyFormat(SDL_Renderer* r) {
    SDL_Window* w = SDL_RenderGetWindow(r);
    switch (w ? SDL_GetWindowPixelFormat(w) : Uint32{SDL_PIXELFORMAT_UNKNOWN}) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return SDL_PIXELFORMAT_UNKNOWN;
    }
}

// Blocks from this size on get a mapping of their own.
constexpr int kOwnMappingBytes = 1 << 20;
// Rasters from this many pixels on are made in horizontal bands, one thread
// each: a full-screen backdrop is most of a cold start's work.
constexpr int kBandedPixels = 512 * 256;
constexpr int kMaxBands = 8;

// A raster as it came from the rasteriser: one surface, or horizontal bands
// of it made side by side, each a run of rows `tops[i]` down, all in one
// four-byte format. Owns its surfaces.
struct Bands {
    int w = 0, h = 0;
    std::vector<SDL_Surface*> parts;
    std::vector<int> tops;
    Bands() = default;
    Bands(const Bands&) = delete;
    Bands& operator=(const Bands&) = delete;
    Bands(Bands&& o) noexcept { *this = std::move(o); }
    Bands& operator=(Bands&& o) noexcept {
        std::swap(w, o.w), std::swap(h, o.h), parts.swap(o.parts), tops.swap(o.tops);
        return *this;
    }
    ~Bands() {
        for (SDL_Surface* p : parts)
            if (p) SDL_FreeSurface(p);
    }
    bool empty() const { return parts.empty(); }
    Uint32 format() const { return parts.empty() ? 0 : parts[0]->format->format; }
    static Bands Of(SDL_Surface* whole) {
        Bands b;
        if (!whole) return b;
        b.w = whole->w, b.h = whole->h;
        b.parts.push_back(whole);
        b.tops.push_back(0);
        return b;
    }
    // The bands joined into one surface (the only band itself, when there is one).
    SDL_Surface* TakeWhole() {
        if (parts.empty()) return nullptr;
        SDL_Surface* whole = nullptr;
        if (parts.size() == 1) {
            whole = parts[0];
            parts.clear();
            return whole;
        }
        whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format());
        for (size_t i = 0; i < parts.size() && whole; ++i) {
            SDL_Surface* p = parts[i];
            for (int y = 0; y < p->h; ++y)
                std::memcpy(static_cast<Uint8*>(whole->pixels) + (tops[i] + y) * whole->pitch,
                            static_cast<const Uint8*>(p->pixels) + y * p->pitch,
                            static_cast<size_t>(w) * 4);
        }
        return whole;
    }
};

// Whether `format` keeps alpha in each pixel's top byte, the colours below it
// (the two orders pictures come in and textures are kept in).
bool AlphaOnTop(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
}

// Copies `w` x `h` four-byte pixels of an AlphaOnTop format (rows `srcPitch`
// and `dstPitch` bytes apart; `src` may be `dst`), trading the red and blue
// bytes when `swap`. True when every pixel is fully opaque.
bool CopyPixels(const Uint8* src, int srcPitch, Uint8* dst, int dstPitch, int w, int h, bool swap) {
    Uint32 alpha = 0xFF000000u;
    for (int y = 0; y < h; ++y) {
        const Uint32* in =
            reinterpret_cast<const Uint32*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
        Uint32* out = reinterpret_cast<Uint32*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
        if (swap) {
            for (int x = 0; x < w; ++x) {
                const Uint32 v = in[x];
                alpha &= v;
                out[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
            }
        } else {
            for (int x = 0; x < w; ++x) alpha &= in[x];
            if (out != in) std::memcpy(out, in, static_cast<size_t>(w) * 4);
        }
    }
    return alpha == 0xFF000000u;
}

SDL_Surface* RasteriseWhole(const std::string& svg, int w) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surf;
}

// `svg` rasterised `w` wide; `h`, when known, is the height that gives (the
// box a stretched picture fills, or its own proportions), which lets a large
// raster be made in bands alongside each other. Any band that fails falls
// back to the whole picture at once.
Bands RasteriseSvg(const std::string& svg, int w, int h) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const int threads = 1;  // a browser build without threads rasterises in one piece
#else
    const int threads = static_cast<int>(std::thread::hardware_concurrency());
#endif
    const int bands = std::min({kMaxBands, threads, h / 64});
    if (h <= 0 || static_cast<int64_t>(w) * h < kBandedPixels || bands < 2)
        return Bands::Of(RasteriseWhole(svg, w));
    Bands made;
    made.w = w, made.h = h;
    std::vector<SDL_Surface*>& parts = made.parts;
    parts.assign(static_cast<size_t>(bands), nullptr);
    auto band = [&](int i) {
        const int top = h * i / bands, rows = h * (i + 1) / bands - top;
        if (auto text = Resources::SvgStretchedTo(svg, w, h, top, rows)) {
            SDL_Surface* s = RasteriseWhole(*text, w);
            if (s && (s->w != w || s->h != rows || s->format->BytesPerPixel != 4)) {
                SDL_FreeSurface(s);
                s = nullptr;
            }
            parts[static_cast<size_t>(i)] = s;
        }
    };
    std::vector<std::thread> helpers;
    int inlineFrom = bands;  // bands no thread could be started for run here
    for (int i = 1; i < bands; ++i) {
        try {
            helpers.emplace_back(band, i);
        } catch (const std::system_error&) {
            inlineFrom = i;
            break;
        }
    }
    band(0);
    for (int i = inlineFrom; i < bands; ++i) band(i);
    for (std::thread& t : helpers) t.join();
    for (int i = 0; i < bands; ++i) made.tops.push_back(h * i / bands);
    const bool complete = std::all_of(parts.begin(), parts.end(), [&](SDL_Surface* p) {
        return p != nullptr && p->format->format == parts[0]->format->format;
    });
    return complete ? std::move(made) : Bands::Of(RasteriseWhole(svg, w));
}

// SDL_image's version: a new rasteriser may draw the same file differently.
uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return (static_cast<uint32_t>(v->major) << 16) | (static_cast<uint32_t>(v->minor) << 8) |
           v->patch;
}
}  // namespace

size_t SdlPainter::SpriteKeyHash::operator()(const SpriteKeyView& k) const {
    return HashCombine(
        HashCombine(std::hash<std::string_view>{}(k.file), static_cast<size_t>(k.bucket)),
        static_cast<size_t>(k.height));
}

size_t SdlPainter::TextKeyHash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h = HashCombine(h, static_cast<size_t>(k.size));
    h = HashCombine(h, static_cast<size_t>(k.outline));
    h = HashCombine(h, static_cast<size_t>(k.wrap));
    return HashCombine(h, k.bold ? 1u : 0u);
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string fontFile)
    : m_renderer(renderer), m_fontFile(std::move(fontFile)) {
#ifdef __GLIBC__
    // Rasters and their textures are megabytes each and come and go as
    // screens open; with a fixed threshold each such block is mapped on its
    // own and goes back to the system when freed, instead of glibc raising
    // the threshold and keeping the freed blocks in the heap. (A lower one
    // maps every text's texture afresh: slower frames when many appear.)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    m_ttfInit = TTF_Init() == 0;
    if (!m_ttfInit) Log::Error("text: TTF_Init failed: {}", TTF_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        int side = std::min(info.max_texture_width > 0 ? info.max_texture_width : kMaxRasterSide,
                            info.max_texture_height > 0 ? info.max_texture_height : kMaxRasterSide);
        m_maxTexture = std::min(side, kMaxRasterSide);
    }
    if (m_software) m_textureFormat = BlitFriendlyFormat(m_renderer);
    m_white =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (m_white) {
        Uint32 px = 0xFFFFFFFFu;
        SDL_UpdateTexture(m_white, nullptr, &px, 4);
        SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
    }
}

SdlPainter::~SdlPainter() {
    ClearCaches();
    CloseFonts();
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_ttfInit) TTF_Quit();
}

void SdlPainter::SetViewport(const Rect& viewPx) {
    m_view = viewPx;
    if (viewPx.w > 0.f && viewPx.h > 0.f) {
        SDL_Rect r{static_cast<int>(viewPx.x), static_cast<int>(viewPx.y),
                   static_cast<int>(viewPx.w), static_cast<int>(viewPx.h)};
        SDL_RenderSetViewport(m_renderer, &r);
    } else {
        SDL_RenderSetViewport(m_renderer, nullptr);
    }
    m_outputSize = OutputSize();
}

Vec2 SdlPainter::OutputSize() const {
    if (m_view.w > 0.f && m_view.h > 0.f) return {m_view.w, m_view.h};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::Clear(Color c) {
    // A second Clear before anything is drawn (a caller clearing before the
    // scene clears again) is still the same frame.
    if (m_drawnInFrame) ++m_frame;
    m_drawnInFrame = false;
    // Sizes not asked for lately (a tween's passing sizes) are forgotten.
    if (m_frame % 64 == 0)
        std::erase_if(m_sizeSeen, [&](const auto& kv) { return kv.second.last + 2 < m_frame; });
    if (m_frame % 64 == 0)
        std::erase_if(m_shapeSeen, [&](const auto& kv) { return kv.second.last + 2 < m_frame; });
    // A size tween on a label asks for a new size every frame; keep the set
    // small, closing the fonts used longest ago. Only here, between frames:
    // within one, RenderText holds a fill and an outline font at once.
    // Rendered text keeps its own textures.
    if (m_fonts.size() > kMaxFonts) CloseOldFonts();
    m_outputSize = OutputSize();
    m_clear = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    if (!m_budgetSet && m_budget != BudgetFor(m_outputSize)) {
        m_budget = BudgetFor(m_outputSize);
        Trim();
    }
    if (m_view.w > 0.f && m_view.h > 0.f) {
        // SDL clears the whole target whatever the viewport: bars black, view in c.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawColor(m_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderFillRect(m_renderer, nullptr);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderClear(m_renderer);
}

void SdlPainter::CloseFonts() {
    for (auto& [key, open] : m_fonts)
        if (open.font) TTF_CloseFont(open.font);
    m_fonts.clear();
}

void SdlPainter::CloseOldFonts() {
    std::vector<uint64_t> frames;
    for (const auto& [key, open] : m_fonts) frames.push_back(open.lastFrame);
    std::nth_element(frames.begin(), frames.end() - kMaxFonts, frames.end());
    const uint64_t keepFrom = *(frames.end() - kMaxFonts);
    for (auto it = m_fonts.begin(); it != m_fonts.end() && m_fonts.size() > kMaxFonts;) {
        if (it->second.lastFrame < keepFrom) {
            if (it->second.font) TTF_CloseFont(it->second.font);
            it = m_fonts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlPainter::ReportOnce(const std::string& key, const std::string& line) {
    if (m_reported.insert(key).second) Log::Error("{}", line);
}

void SdlPainter::Touch(TexEntry& e) {
    e.lastUse = ++m_useCounter;
    e.lastFrame = m_frame;
}

bool SdlPainter::OpenRasterCache(const std::string& dir, uint64_t capBytes) {
    auto cache = std::make_unique<RasterCache>();
    if (!cache->Open(dir, capBytes)) {
        m_rasterCache.reset();
        return false;
    }
    m_rasterCache = std::move(cache);
    return true;
}

void SdlPainter::SetTextureBudget(size_t bytes) {
    m_budget = bytes;
    m_budgetSet = true;
    Trim();
}

size_t SdlPainter::BudgetFor(Vec2 outputPx) {
    const double screen = std::max(0.0, static_cast<double>(outputPx.x)) *
                          std::max(0.0, static_cast<double>(outputPx.y)) * 4.0;
    return std::max(kMinTextureBudget, static_cast<size_t>(screen * kBudgetScreens));
}

void SdlPainter::ClearCaches() {
    DropStillLayer();
    if (m_faded) SDL_DestroyTexture(m_faded);
    m_faded = nullptr;
    m_fadedW = m_fadedH = 0;
    for (auto& [key, e] : m_sprites)
        if (e.tex) SDL_DestroyTexture(e.tex);
    m_sprites.clear();
    for (auto& [key, e] : m_texts)
        for (auto& l : e.lines) l.Free();
    m_texts.clear();
    m_bytes = 0;
}

SdlPainter::CacheStats SdlPainter::Stats() const {
    CacheStats s = m_counts;
    s.spriteTextures = m_sprites.size();
    s.textEntries = m_texts.size();
    s.textTextures = 0;
    for (const auto& [key, e] : m_texts)
        for (const auto& l : e.lines) s.textTextures += static_cast<size_t>(l.Count());
    s.textureBytes = m_bytes;
    s.openFonts = m_fonts.size();
    return s;
}

void SdlPainter::Trim(size_t incoming) {
    if (m_bytes + incoming <= m_budget && m_texts.size() <= kMaxTextEntries) return;
    // Oldest first, sparing what this frame drew; stop at 90% so the next few
    // new textures do not trigger another pass.
    struct Victim {
        uint64_t lastUse;
        bool text;
        const void* key;
    };
    std::vector<Victim> victims;
    for (auto& [key, e] : m_sprites)
        if (e.lastFrame != m_frame) victims.push_back({e.lastUse, false, &key});
    for (auto& [key, e] : m_texts)
        if (e.lastFrame != m_frame) victims.push_back({e.lastUse, true, &key});
    std::sort(victims.begin(), victims.end(),
              [](const Victim& a, const Victim& b) { return a.lastUse < b.lastUse; });
    size_t target = m_budget - m_budget / 10;
    target = target > incoming ? target - incoming : 0;
    size_t textTarget = kMaxTextEntries - kMaxTextEntries / 10;
    bool evicted = false;
    for (const Victim& v : victims) {
        bool overBytes = m_bytes > target;
        bool overCount = m_texts.size() > textTarget;
        if (!overBytes && !overCount) break;
        if (v.text) {
            auto it = m_texts.find(*static_cast<const TextKey*>(v.key));
            if (!overCount && it->second.bytes == 0) continue;  // frees no texture memory
            for (auto& l : it->second.lines) l.Free();
            m_bytes -= it->second.bytes;
            m_texts.erase(it);
        } else {
            if (!overBytes) continue;
            auto it = m_sprites.find(*static_cast<const SpriteKey*>(v.key));
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            m_bytes -= it->second.bytes;
            m_sprites.erase(it);
        }
        ++m_counts.evictions;
        evicted = true;
    }
#ifdef __GLIBC__
    // Textures below the mapping threshold (texts, small pictures) lay among
    // small blocks in the heap; once some are evicted, their pages go back to
    // the system instead of waiting there for the next ones. Evictions come
    // mostly as screens change; a scene that makes a new text every frame
    // evicts about one a frame, and a trim with little to return is cheap.
    if (evicted) malloc_trim(0);
#else
    (void)evicted;  // no heap to trim
#endif
}

SDL_Texture* SdlPainter::SpriteTexture(const Sprite& s, float needW, float needH, int& texW,
                                       int& texH, bool& texOpaque) {
    const int fileW = s.fileWidthPx > 0 ? s.fileWidthPx : s.widthPx;
    const int fileH = s.fileHeightPx > 0 ? s.fileHeightPx : s.heightPx;
    int bucket = kNativeBucket;
    int exactH = 0;  // an exact raster's height when not the file's proportions
    if (s.isSvg) {
        float natW = s.sub.w > 0.f ? s.sub.w : static_cast<float>(s.widthPx);
        float natH = s.sub.h > 0.f ? s.sub.h : static_cast<float>(s.heightPx);
        float scale = std::max(needW / std::max(natW, 1.f), needH / std::max(natH, 1.f));
        // Round the scale up to a power of the step, so the texture is never
        // magnified and nearby sizes share one raster.
        bucket = static_cast<int>(
            std::ceil(std::log(std::max(scale, 1e-3f)) / std::log(kSvgScaleStep) - 1e-3f));
        int longest = std::max({fileW, fileH, 1});
        while (bucket > -40 &&
               longest * std::pow(kSvgScaleStep, static_cast<float>(bucket)) > m_maxTexture)
            --bucket;
        // Whole pictures at their own resolution may be rasterised at the
        // drawn size exactly, so the software renderer copies without a
        // stretch; a picture scaled more one way than the other (a backdrop
        // grown to a tall screen) is rasterised stretched to that shape.
        if (m_software && s.sub.w <= 0.f && s.rasterScale >= 1.f) {
            const float k = static_cast<float>(std::max(fileW, 1)) / std::max(natW, 1.f);
            const int exactW = static_cast<int>(std::lround(needW * k));
            const float ownH = static_cast<float>(exactW) * fileH / std::max(fileW, 1);
            const int drawnH = static_cast<int>(std::lround(needH * k));
            const bool stretched = std::fabs(static_cast<float>(drawnH) - ownH) >= 1.f;
            const float h = stretched ? static_cast<float>(drawnH) : ownH;
            if (exactW >= 1 && exactW <= m_maxTexture && h >= 1.f && h <= m_maxTexture) {
                const int exact = kExactBucketBase + exactW;
                const int height = stretched ? drawnH : 0;
                const HeldRaster* held = HeldExact(s.file);
                const bool shapeSteady = SteadyShape(fileW, fileH, exactW, height);
                if (m_sprites.count(SpriteKeyView{s.file, exact, height})) {
                    bucket = exact;
                    exactH = height;
                } else if (held && NearSize(static_cast<float>(held->w), needW * k) &&
                           NearSize(static_cast<float>(held->texH), needH * k)) {
                    // A backdrop grown to follow a shaking camera changes its
                    // height by a few pixels each frame: the raster held is
                    // drawn at its own size instead of a new one each time.
                    bucket = kExactBucketBase + held->w;
                    exactH = held->h;
                } else if (SteadySize(s.file, exactW, height) || shapeSteady ||
                           (static_cast<int64_t>(exactW) * static_cast<int64_t>(h) >=
                                kBandedPixels &&
                            m_filesDrawn.insert(s.file).second)) {
                    // A large picture seen for the first time (a backdrop, a
                    // panel) goes straight to its exact size: a stepped raster
                    // first would cost a second, larger rasterisation. So does
                    // an animation's next frame, when its last one (a file of
                    // the same size) was drawn at this size.
                    bucket = exact;
                    exactH = height;
                }
            }
        }
    }
    auto it = m_sprites.find(SpriteKeyView{s.file, bucket, exactH});
    if (it != m_sprites.end()) {
        Touch(it->second);
        texW = it->second.w;
        texH = it->second.h;
        texOpaque = it->second.opaque;
        return it->second.tex;
    }
    if (m_reported.count(s.file)) return nullptr;

    SDL_Texture* tex = nullptr;
    bool opaque = false;
    if (s.isSvg) {
        std::string svg;
        if (!Resources::ReadAssetBytes(s.file, svg)) {
            ReportOnce(s.file, fmt::format("sprite {}: cannot open {}: {}", s.path, s.file,
                                           SDL_GetError()));
            return nullptr;
        }
        const float rasterScale = std::clamp(s.rasterScale, 0.01f, 1.f);
        int rasterW =
            bucket >= kExactBucketBase
                ? bucket - kExactBucketBase
                : std::max(1, static_cast<int>(std::lround(
                                  fileW * std::pow(kSvgScaleStep, static_cast<float>(bucket)) *
                                  rasterScale)));
        tex = SvgTexture(svg, rasterW, exactH, &opaque);
    } else {
        SDL_RWops* rw = SDL_RWFromFile(s.file.c_str(), "rb");
        if (!rw) {
            ReportOnce(s.file, fmt::format("sprite {}: cannot open {}: {}", s.path, s.file,
                                           SDL_GetError()));
            return nullptr;
        }
        if (SDL_Surface* surf = IMG_Load_RW(rw, 1)) {
            tex = UploadSurface(surf, &opaque);
            SDL_FreeSurface(surf);
        }
        ++m_counts.pngLoads;
    }
    if (!tex) {
        ReportOnce(s.file,
                   fmt::format("sprite {}: cannot decode {}: {}", s.path, s.file, IMG_GetError()));
        return nullptr;
    }
    TexEntry e;
    e.tex = tex;
    e.opaque = opaque;
    SDL_QueryTexture(tex, nullptr, nullptr, &e.w, &e.h);
    e.bytes = static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
    Touch(e);
    texW = e.w;
    texH = e.h;
    texOpaque = opaque;
    m_bytes += e.bytes;
    if (bucket >= kExactBucketBase) m_held[s.file] = {bucket - kExactBucketBase, exactH, e.h};
    m_sprites.emplace(SpriteKey{s.file, bucket, exactH}, e);
    Trim();
    return tex;
}

SDL_Texture* SdlPainter::LockedTexture(int w, int h, Uint8** pixels, int* pitch) {
    if (!m_software || !AlphaOnTop(m_textureFormat)) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, m_textureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    void* px = nullptr;
    if (SDL_LockTexture(t, nullptr, &px, pitch) != 0 || !px) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    *pixels = static_cast<Uint8*>(px);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* SdlPainter::UploadSurface(SDL_Surface* s, bool* opaque) {
    const Uint32 from = s->format->format;
    Uint8* px = nullptr;
    int pitch = 0;
    if (AlphaOnTop(from) && !SDL_MUSTLOCK(s)) {
        if (SDL_Texture* t = LockedTexture(s->w, s->h, &px, &pitch)) {
            const bool allOpaque = CopyPixels(static_cast<const Uint8*>(s->pixels), s->pitch, px,
                                              pitch, s->w, s->h, from != m_textureFormat);
            SDL_UnlockTexture(t);
            if (opaque) *opaque = allOpaque;
            return t;
        }
    }
    if (opaque) *opaque = Opaque(s);
    SDL_Surface* converted = nullptr;
    if (m_textureFormat != SDL_PIXELFORMAT_UNKNOWN && from != m_textureFormat) {
        const bool swapOnly =
            !SDL_MUSTLOCK(s) &&
            ((from == SDL_PIXELFORMAT_ABGR8888 && m_textureFormat == SDL_PIXELFORMAT_ARGB8888) ||
             (from == SDL_PIXELFORMAT_ARGB8888 && m_textureFormat == SDL_PIXELFORMAT_ABGR8888));
        if (swapOnly) {
            // Red and blue trade places in the surface's own pixels (the
            // caller's to spend), and a view in the new order is uploaded:
            // no second copy of a large raster.
            for (int y = 0; y < s->h; ++y) {
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w; ++x, p += 4) std::swap(p[0], p[2]);
            }
            converted = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch,
                                                           m_textureFormat);
        } else {
            converted = SDL_ConvertSurfaceFormat(s, m_textureFormat, 0);
        }
    }
    SDL_Surface* up = converted ? converted : s;
    SDL_Texture* t = nullptr;
    if (m_software && SDL_ISPIXELFORMAT_ALPHA(up->format->format) &&
        up->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(up)) {
        // Readable (streaming) on the software renderer, so a faded copy can
        // be made with the alpha already applied (see CopyFaded).
        t = SDL_CreateTexture(m_renderer, up->format->format, SDL_TEXTUREACCESS_STREAMING, up->w,
                              up->h);
        if (t && SDL_UpdateTexture(t, nullptr, up->pixels, up->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) t = SDL_CreateTextureFromSurface(m_renderer, up);
    if (converted) SDL_FreeSurface(converted);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

const SdlPainter::HeldRaster* SdlPainter::HeldExact(const std::string& file) const {
    auto it = m_held.find(file);
    if (it == m_held.end()) return nullptr;
    const HeldRaster& held = it->second;
    return m_sprites.count(SpriteKeyView{file, kExactBucketBase + held.w, held.h}) ? &held
                                                                                   : nullptr;
}

bool SdlPainter::SteadyShape(int fileW, int fileH, int rasterW, int rasterH) {
    auto bits = [](int v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
    const uint64_t key =
        bits(fileW) << 48 | bits(fileH) << 32 | bits(rasterW) << 16 | bits(rasterH);
    auto [it, fresh] = m_shapeSeen.try_emplace(key, SizeSeen{m_frame, m_frame});
    if (fresh) return false;
    SizeSeen& seen = it->second;
    if (seen.last + 1 < m_frame) seen.since = m_frame;  // not asked for in between
    seen.last = m_frame;
    return seen.since < m_frame;
}

bool SdlPainter::SteadySize(const std::string& file, int rasterW, int rasterH) {
    auto it = m_sizeSeen.find(SpriteKeyView{file, rasterW, rasterH});
    if (it == m_sizeSeen.end()) {
        m_sizeSeen.emplace(SpriteKey{file, rasterW, rasterH}, SizeSeen{m_frame, m_frame});
        return false;
    }
    SizeSeen& seen = it->second;
    if (seen.last + 1 < m_frame) seen.since = m_frame;  // not asked for in between
    seen.last = m_frame;
    return seen.since < m_frame;
}

SDL_Texture* SdlPainter::SvgTexture(const std::string& source, int rasterW, int rasterH,
                                    bool* opaque) {
    // A stretched raster is the same drawing with its root sized to the box;
    // the cache keys it by that text, so it never meets the unstretched one.
    std::optional<std::string> stretched;
    if (rasterH > 0) stretched = Resources::SvgStretchedTo(source, rasterW, rasterH);
    const std::string& svg = stretched ? *stretched : source;
    RasterKey key;
    if (m_rasterCache) {
        key.sourceHash = RasterCache::HashBytes(svg.data(), svg.size());
        key.sourceBytes = svg.size();
        key.rasterWidth = rasterW;
        key.rasteriser = RasteriserVersion();
        RasterImage cached;
        // On the software renderer the file is read straight into the texture.
        SDL_Texture* direct = nullptr;
        Uint8* px = nullptr;
        int pitch = 0;
        auto intoTexture = [&](int w, int h, uint32_t format) -> uint8_t* {
            if (!AlphaOnTop(format)) return nullptr;
            Trim(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            direct = LockedTexture(w, h, &px, &pitch);
            if (direct && pitch != w * 4) {
                SDL_UnlockTexture(direct);
                SDL_DestroyTexture(direct);
                direct = nullptr;
            }
            return direct ? px : nullptr;
        };
        const bool hit = m_rasterCache->Load(key, cached, intoTexture);
        if (direct) {
            if (hit) {
                ++m_counts.rasterCacheHits;
                const bool allOpaque = CopyPixels(px, pitch, px, pitch, cached.width, cached.height,
                                                  cached.format != m_textureFormat);
                if (opaque) *opaque = allOpaque;
                SDL_UnlockTexture(direct);
                return direct;
            }
            SDL_UnlockTexture(direct);  // a damaged file: its pixels are not to be drawn
            SDL_DestroyTexture(direct);
        }
        // A surface over the cached pixels takes the same upload as a fresh raster, so both
        // become the same texture.
        SDL_Surface* view = hit && cached.pixels && SDL_BYTESPERPIXEL(cached.format) == 4
                                ? SDL_CreateRGBSurfaceWithFormatFrom(
                                      cached.pixels.get(), cached.width, cached.height, 32,
                                      cached.width * 4, cached.format)
                                : nullptr;
        if (view) {
            ++m_counts.rasterCacheHits;
            SDL_Texture* tex = UploadSurface(view, opaque);
            SDL_FreeSurface(view);
            return tex;
        }
    }
    int rows = rasterH;
    if (rows <= 0) {
        // The height its own proportions give, when it is a whole number of rows.
        if (std::optional<Vec2> natural = Resources::SvgNaturalSize(svg)) {
            const double h = static_cast<double>(natural->y) * rasterW / natural->x;
            if (std::fabs(h - std::round(h)) < 1e-3) rows = static_cast<int>(std::lround(h));
        }
    }
    // Room is made before the raster exists, so the budget's excess is never held with it.
    if (rows > 0) Trim(static_cast<size_t>(rasterW) * static_cast<size_t>(rows) * 4);
    Bands raster = RasteriseSvg(svg, rasterW, rows);
    // A drawing the rasteriser refuses once stretched is drawn from its own
    // text instead (and scaled by the renderer).
    if (raster.empty() && stretched) raster = RasteriseSvg(source, rasterW, 0);
    ++m_counts.svgRasterisations;
    if (raster.empty()) return nullptr;
    // The software renderer's texture takes the bands straight, in its own channel order,
    // and the disk cache keeps that order, so the next start reads it without a pass.
    Uint8* px = nullptr;
    int pitch = 0;
    SDL_Texture* direct =
        AlphaOnTop(raster.format()) ? LockedTexture(raster.w, raster.h, &px, &pitch) : nullptr;
    if (direct) {
        bool allOpaque = true;
        const bool swap = raster.format() != m_textureFormat;
        for (size_t i = 0; i < raster.parts.size(); ++i) {
            SDL_Surface*& part = raster.parts[i];
            allOpaque &= CopyPixels(static_cast<const Uint8*>(part->pixels), part->pitch,
                                    px + static_cast<ptrdiff_t>(raster.tops[i]) * pitch, pitch,
                                    raster.w, part->h, swap);
            SDL_FreeSurface(part);
            part = nullptr;
        }
        if (m_rasterCache)
            m_rasterCache->Store(key, raster.w, raster.h, m_textureFormat, px, pitch);
        SDL_UnlockTexture(direct);
        if (opaque) *opaque = allOpaque;
        return direct;
    }
    SDL_Surface* surf = raster.TakeWhole();
    if (!surf) return nullptr;
    if (m_rasterCache && surf->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surf))
        m_rasterCache->Store(key, surf->w, surf->h, surf->format->format, surf->pixels,
                             surf->pitch);
    SDL_Texture* tex = UploadSurface(surf, opaque);
    SDL_FreeSurface(surf);
    return tex;
}

bool SdlPainter::Resolve(const ImageDraw& d, Quad& q, float cullMarginPx) {
    m_drawnInFrame = true;
    const float fill = std::clamp(d.fillX, 0.f, 1.f);
    if (d.tint.a <= 0.f || fill <= 0.f || d.dstPx.w <= 0.f || d.dstPx.h <= 0.f) return false;

    // Cull before touching any texture, so off-screen pictures are never
    // rasterised.
    if (m_outputSize.x <= 0.f) m_outputSize = OutputSize();
    const Vec2 out = m_outputSize;
    float minX = d.dstPx.x, maxX = d.dstPx.x + d.dstPx.w * fill;
    float minY = d.dstPx.y, maxY = d.dstPx.y + d.dstPx.h;
    if (d.rotationDeg != 0.f) {
        float rad = d.rotationDeg * 3.14159265f / 180.f;
        float c = std::cos(rad), s = std::sin(rad);
        float cx = d.dstPx.x + d.pivotPx.x, cy = d.dstPx.y + d.pivotPx.y;
        float xs[2] = {minX - cx, maxX - cx}, ys[2] = {minY - cy, maxY - cy};
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        for (float x : xs)
            for (float y : ys) {
                float rx = cx + x * c - y * s, ry = cy + x * s + y * c;
                minX = std::min(minX, rx), maxX = std::max(maxX, rx);
                minY = std::min(minY, ry), maxY = std::max(maxY, ry);
            }
    }
    if (maxX < -cullMarginPx || maxY < -cullMarginPx || minX > out.x + cullMarginPx ||
        minY > out.y + cullMarginPx)
        return false;

    SDL_Texture* tex = m_white;
    bool opaque = false;
    SDL_Rect src{0, 0, 1, 1};
    int tw = 1, th = 1;
    float dstW = d.dstPx.w * fill;
    if (d.sprite) {
        tex = SpriteTexture(*d.sprite, d.dstPx.w, d.dstPx.h, tw, th, opaque);
        if (!tex) return false;
        float fx = 0.f, fy = 0.f, fw = static_cast<float>(tw), fh = static_cast<float>(th);
        if (d.sprite->sub.w > 0.f && d.sprite->sub.h > 0.f) {
            int fileW = d.sprite->fileWidthPx > 0 ? d.sprite->fileWidthPx : d.sprite->widthPx;
            int fileH = d.sprite->fileHeightPx > 0 ? d.sprite->fileHeightPx : d.sprite->heightPx;
            float kx = tw / static_cast<float>(std::max(fileW, 1)),
                  ky = th / static_cast<float>(std::max(fileH, 1));
            fx = d.sprite->sub.x * kx, fy = d.sprite->sub.y * ky;
            fw = d.sprite->sub.w * kx, fh = d.sprite->sub.h * ky;
        }
        src = {static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)),
               std::max(1, static_cast<int>(std::lround(fw))),
               std::max(1, static_cast<int>(std::lround(fh)))};
        if (fill < 1.f) {
            // Source and destination are cut by the same whole number of
            // texels, so the visible part is not stretched.
            int full = src.w;
            int part = std::max(1, static_cast<int>(std::lround(full * fill)));
            if (d.flipX) src.x += full - part;  // the left of a mirrored picture is its right
            src.w = part;
            dstW = d.dstPx.w * static_cast<float>(part) / static_cast<float>(full);
        }
    }
    if (!tex) return false;
    q.tex = tex;
    q.texW = tw;
    q.texH = th;
    q.src = src;
    q.tint = d.tint;
    // An opaque picture drawn at full alpha covers what is under it: copied
    // without blending (the software renderer copies rows instead of mixing
    // each pixel).
    q.blend = opaque && Channel(d.tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_FRect& dst = q.dst;
    dst = {d.dstPx.x, d.dstPx.y, dstW, d.dstPx.h};
    q.flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    q.rotationDeg = d.rotationDeg;
    q.center = {d.pivotPx.x, d.pivotPx.y};
    // A raster near the drawn size is drawn at its own size: the software
    // renderer then blends it straight, without stretching a copy. Within a
    // pixel it keeps its top-left corner; a little more (a raster kept for a
    // size that wavers) keeps its pivot where it was.
    if (m_software && d.rotationDeg == 0.f && q.flip == 0 &&
        NearSize(static_cast<float>(src.w), dst.w) && NearSize(static_cast<float>(src.h), dst.h)) {
        const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
        if (std::fabs(w - dst.w) >= 1.f || std::fabs(h - dst.h) >= 1.f) {
            dst.x += d.pivotPx.x * (1.f - w / dst.w);
            dst.y += d.pivotPx.y * (1.f - h / dst.h);
        }
        dst.w = w;
        dst.h = h;
    }
    return true;
}

bool SdlPainter::CopyFaded(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                           Color tint) {
    const Uint8 alpha = Channel(tint.a);
    if (!m_software || alpha == 0 || alpha == 255 || Channel(tint.r) != 255 ||
        Channel(tint.g) != 255 || Channel(tint.b) != 255 || src.w != static_cast<int>(dst.w) ||
        src.h != static_cast<int>(dst.h) || src.w * src.h > kMaxFadedPixels)
        return false;
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return false;
    if (!m_faded || m_fadedFormat != format || m_fadedW < src.w || m_fadedH < src.h) {
        const int w = std::max(src.w, m_fadedFormat == format ? m_fadedW : 0);
        const int h = std::max(src.h, m_fadedFormat == format ? m_fadedH : 0);
        if (m_faded) {
            SDL_DestroyTexture(m_faded);
            m_bytes -= static_cast<size_t>(m_fadedW) * static_cast<size_t>(m_fadedH) * 4;
        }
        m_faded = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        m_fadedW = m_faded ? w : 0, m_fadedH = m_faded ? h : 0;
        m_fadedFormat = format;
        if (!m_faded) return false;
        m_bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        SDL_SetTextureBlendMode(m_faded, SDL_BLENDMODE_BLEND);
    }
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    const SDL_Rect part{0, 0, src.w, src.h};
    if (SDL_LockTexture(tex, &src, &from, &fromPitch) != 0) return false;
    if (SDL_LockTexture(m_faded, &part, &to, &toPitch) != 0) {
        SDL_UnlockTexture(tex);
        return false;
    }
    // The picture's own alpha times the fade, as SDL's tinted blit takes it;
    // the copy then blends straight.
    for (int y = 0; y < src.h; ++y) {
        const Uint32* in =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(from) + y * fromPitch);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + y * toPitch);
        for (int x = 0; x < src.w; ++x) {
            const Uint32 p = in[x];
            out[x] = (p & 0x00FFFFFFu) | ((p >> 24) * alpha / 255u) << 24;
        }
    }
    SDL_UnlockTexture(m_faded);
    SDL_UnlockTexture(tex);
    SDL_RenderCopyF(m_renderer, m_faded, &part, &dst);
    return true;
}

void SdlPainter::Copy(const Quad& q) {
    if (q.rotationDeg == 0.f && q.flip == 0 && q.blend == SDL_BLENDMODE_BLEND &&
        CopyFaded(q.tex, q.src, q.dst, q.tint))
        return;
    Tint(q.tex, q.tint);
    SDL_SetTextureBlendMode(q.tex, q.blend);
    if (q.rotationDeg == 0.f && q.flip == 0) {
        SDL_RenderCopyF(m_renderer, q.tex, &q.src, &q.dst);
    } else {
        SDL_RenderCopyExF(m_renderer, q.tex, &q.src, &q.dst, q.rotationDeg, &q.center,
                          static_cast<SDL_RendererFlip>(q.flip));
    }
}

void SdlPainter::DrawImage(const ImageDraw& d) {
    Quad q;
    if (Resolve(d, q)) Copy(q);
}

void SdlPainter::DrawImages(const ImageDraw* draws, size_t count) {
    // SDL's software renderer turns geometry back into one copy per
    // rectangle (and rasterises rotated ones without filtering), so there the
    // copies go as they are; a GPU renderer takes each run of pictures on one
    // texture as a single draw.
    if (m_software) {
        size_t still = 0;
        if (!m_drawnInFrame && m_clips.empty())
            while (still < count && draws[still].backdrop) ++still;
        if (still > 0) DrawStill(draws, still);
        for (size_t i = still; i < count; ++i) DrawImage(draws[i]);
        return;
    }
    Quad q;
    for (size_t i = 0; i < count; ++i)
        if (Resolve(draws[i], q)) Batch(q);
    FlushBatch();
}

size_t SdlPainter::MovedTogether(const std::vector<StillPart>& was,
                                 const std::vector<StillPart>& now, SDL_Point& shift) {
    const size_t n = std::min(was.size(), now.size());
    if (n == 0) return 0;
    const float mx = now[0].pivot.x - was[0].pivot.x, my = now[0].pivot.y - was[0].pivot.y;
    // SDL's software renderer places a copy at its rectangle's truncated corner.
    auto at = [](float v) { return static_cast<int>(v); };
    shift = {at(now[0].dst.x) - at(was[0].dst.x), at(now[0].dst.y) - at(was[0].dst.y)};
    if (std::abs(shift.x) > kStillMargin || std::abs(shift.y) > kStillMargin) return 0;
    size_t k = 0;
    for (; k < n; ++k) {
        const StillPart& a = was[k];
        const StillPart& b = now[k];
        if (a.sprite != b.sprite || a.file != b.file || a.sub.x != b.sub.x || a.sub.y != b.sub.y ||
            a.sub.w != b.sub.w || a.sub.h != b.sub.h || a.fillX != b.fillX ||
            a.rotationDeg != b.rotationDeg || a.flipX != b.flipX || a.flipY != b.flipY ||
            Channel(a.tint.r) != Channel(b.tint.r) || Channel(a.tint.g) != Channel(b.tint.g) ||
            Channel(a.tint.b) != Channel(b.tint.b) || Channel(a.tint.a) != Channel(b.tint.a))
            break;
        // About the same size (what a held raster stands in for), its pivot
        // moved with the first one's to within the pixel rounding may add.
        if (!NearSize(b.dst.w, a.dst.w) || !NearSize(b.dst.h, a.dst.h) ||
            std::fabs(b.pivot.x - a.pivot.x - mx) > 1.f ||
            std::fabs(b.pivot.y - a.pivot.y - my) > 1.f)
            break;
    }
    return k;
}

void SdlPainter::DropStillLayer() {
    if (m_still.tex) {
        SDL_DestroyTexture(m_still.tex);
        m_bytes -= static_cast<size_t>(m_still.w) * static_cast<size_t>(m_still.h) * 4;
    }
    m_still = StillLayer{};
}

bool SdlPainter::ComposeStill(const ImageDraw* draws, size_t count) {
    const int w = static_cast<int>(m_outputSize.x) + 2 * kStillMargin;
    const int h = static_cast<int>(m_outputSize.y) + 2 * kStillMargin;
    if (!m_still.tex || m_still.w != w || m_still.h != h) {
        DropStillLayer();
        // The window's own format, so the layer's copy to it is a plain copy of rows.
        SDL_Window* win = SDL_RenderGetWindow(m_renderer);
        Uint32 format = win ? SDL_GetWindowPixelFormat(win) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
        m_still.tex = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!m_still.tex) {
            m_stillFailed = true;
            return false;
        }
        m_still.w = w, m_still.h = h;
        m_bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        SDL_SetTextureBlendMode(m_still.tex, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, m_still.tex) != 0) {
        DropStillLayer();
        m_stillFailed = true;
        return false;
    }
    SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    SDL_RenderClear(m_renderer);
    Quad q;
    for (size_t i = 0; i < count; ++i) {
        // Also the pictures just off the view, which a small camera move brings in.
        if (!Resolve(draws[i], q, static_cast<float>(kStillMargin))) continue;
        // Each lands on the pixel it would on the output, a margin in.
        q.dst.x = static_cast<float>(static_cast<int>(q.dst.x) + kStillMargin);
        q.dst.y = static_cast<float>(static_cast<int>(q.dst.y) + kStillMargin);
        q.dst.w = static_cast<float>(static_cast<int>(q.dst.w));
        q.dst.h = static_cast<float>(static_cast<int>(q.dst.h));
        Copy(q);
    }
    SDL_SetRenderTarget(m_renderer, screen);
    m_still.parts.assign(m_stillNow.begin(), m_stillNow.begin() + static_cast<ptrdiff_t>(count));
    m_still.clear = m_clear;
    m_still.valid = true;
    ++m_counts.backdropsComposed;
    return true;
}

void SdlPainter::DrawStill(const ImageDraw* draws, size_t count) {
    m_stillNow.clear();
    bool composable = !m_stillFailed;
    for (size_t i = 0; i < count; ++i) {
        const ImageDraw& d = draws[i];
        // Turned or mirrored copies take SDL's other path; they are drawn as they come.
        if (d.rotationDeg != 0.f || d.flipX || d.flipY) composable = false;
        StillPart p;
        p.sprite = d.sprite;
        if (d.sprite) p.file = d.sprite->file, p.sub = d.sprite->sub;
        p.tint = d.tint;
        p.fillX = d.fillX, p.rotationDeg = d.rotationDeg;
        p.flipX = d.flipX, p.flipY = d.flipY;
        p.dst = d.dstPx;
        p.pivot = {d.dstPx.x + d.pivotPx.x, d.dstPx.y + d.pivotPx.y};
        m_stillNow.push_back(std::move(p));
    }
    size_t done = 0;
    SDL_Point shift{};
    const int w = static_cast<int>(m_outputSize.x) + 2 * kStillMargin;
    const int h = static_cast<int>(m_outputSize.y) + 2 * kStillMargin;
    if (composable) {
        // How much of the run held still (or moved as one) since the last frame.
        SDL_Point steadyShift{};
        const size_t steady = MovedTogether(m_stillSeen, m_stillNow, steadyShift);
        const bool fits = m_still.valid && m_still.w == w && m_still.h == h &&
                          Same(m_still.clear, m_clear) &&
                          MovedTogether(m_still.parts, m_stillNow, shift) == m_still.parts.size();
        // More of the run than the layer holds has kept still for a while:
        // it is composed again with them.
        m_stillGrow = fits && steady > m_still.parts.size() ? m_stillGrow + 1 : 0;
        if (fits && m_stillGrow < kBackdropGrowFrames) {
            done = m_still.parts.size();
        } else if (steady > 0 && ComposeStill(draws, steady)) {
            // Composed once the pictures have held still (or moved as one)
            // for a frame: a run that changes every frame is drawn as it is.
            done = steady;
            shift = {0, 0};
            m_stillGrow = 0;
        }
    }
    if (done > 0) {
        m_drawnInFrame = true;
        const SDL_Rect dst{shift.x - kStillMargin, shift.y - kStillMargin, m_still.w, m_still.h};
        SDL_RenderCopy(m_renderer, m_still.tex, nullptr, &dst);
        ++m_counts.backdropCopies;
    }
    for (size_t i = done; i < count; ++i) DrawImage(draws[i]);
    m_stillSeen.swap(m_stillNow);
}

void SdlPainter::Batch(const Quad& q) {
    if (q.tex != m_batchTexture || q.blend != m_batchBlend) {
        FlushBatch();
        m_batchTexture = q.tex;
        m_batchBlend = q.blend;
    }
    // The rectangle's corners (top-left, top-right, bottom-right,
    // bottom-left), turned clockwise about the pivot as a rotated copy is.
    float xs[4] = {q.dst.x, q.dst.x + q.dst.w, q.dst.x + q.dst.w, q.dst.x};
    float ys[4] = {q.dst.y, q.dst.y, q.dst.y + q.dst.h, q.dst.y + q.dst.h};
    if (q.rotationDeg != 0.f) {
        const float rad = q.rotationDeg * 3.14159265f / 180.f;
        const float c = std::cos(rad), s = std::sin(rad);
        const float cx = q.dst.x + q.center.x, cy = q.dst.y + q.center.y;
        for (int k = 0; k < 4; ++k) {
            const float x = xs[k] - cx, y = ys[k] - cy;
            xs[k] = cx + x * c - y * s;
            ys[k] = cy + x * s + y * c;
        }
    }
    float u0 = static_cast<float>(q.src.x) / static_cast<float>(q.texW);
    float u1 = static_cast<float>(q.src.x + q.src.w) / static_cast<float>(q.texW);
    float v0 = static_cast<float>(q.src.y) / static_cast<float>(q.texH);
    float v1 = static_cast<float>(q.src.y + q.src.h) / static_cast<float>(q.texH);
    if (q.flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (q.flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    const SDL_Color color{Channel(q.tint.r), Channel(q.tint.g), Channel(q.tint.b),
                          Channel(q.tint.a)};
    const int first = static_cast<int>(m_batchVertices.size());
    for (int k = 0; k < 4; ++k) m_batchVertices.push_back({{xs[k], ys[k]}, color, {us[k], vs[k]}});
    for (int k : {0, 1, 2, 0, 2, 3}) m_batchIndices.push_back(first + k);
}

void SdlPainter::FlushBatch() {
    if (m_batchTexture && !m_batchIndices.empty()) {
        // The vertices carry each picture's tint; the texture's own is left white.
        Tint(m_batchTexture, Color::White());
        SDL_SetTextureBlendMode(m_batchTexture, m_batchBlend);
        SDL_RenderGeometry(m_renderer, m_batchTexture, m_batchVertices.data(),
                           static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                           static_cast<int>(m_batchIndices.size()));
    }
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchTexture = nullptr;
}

bool SdlPainter::FontReady() {
    if (m_fontTried) return m_fontOk;
    m_fontTried = true;
    if (!m_ttfInit) return false;
    if (m_fontFile.empty()) {
        Log::Error("text: no font file was found; text is not drawn");
        return false;
    }
    if (!Resources::AssetFileExists(m_fontFile)) {
        Log::Error("text: cannot read font {}; text is not drawn", m_fontFile);
        return false;
    }
    m_fontOk = true;
    return true;
}

TTF_Font* SdlPainter::Font(int sizePx, bool bold, int outlinePx) {
    auto key = std::make_tuple(sizePx, bold, outlinePx);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastFrame = m_frame;
        return it->second.font;
    }
    // Each size streams from the file through its own RWops (inside an APK
    // too): FreeType reads just the tables and glyphs it uses, where reading
    // the whole file first would cost megabytes for a CJK collection.
    SDL_RWops* rw = SDL_RWFromFile(m_fontFile.c_str(), "rb");
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, sizePx) : nullptr;
    if (!f) {
        ReportOnce(
            "font:" + std::to_string(sizePx),
            fmt::format("text: cannot open {} at {} px: {}", m_fontFile, sizePx, TTF_GetError()));
        m_fonts.emplace(key, OpenFont{nullptr, m_frame});
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    m_fonts.emplace(key, OpenFont{f, m_frame});
    ++m_counts.fontOpens;
    return f;
}

SdlPainter::TextEntry* SdlPainter::Text(std::string_view utf8, const TextStyle& style, int wrapPx,
                                        bool render) {
    if (!FontReady()) return nullptr;
    const int size = std::max(1, static_cast<int>(std::lround(style.fontSizePx)));
    const int outline =
        style.outline ? std::max(0, static_cast<int>(std::lround(style.outlinePx))) : 0;
    auto it = m_texts.find(TextKeyView{size, outline, wrapPx, style.bold, utf8});
    if (it == m_texts.end()) {
        TTF_Font* font = Font(size, style.bold, 0);
        if (!font) return nullptr;
        TextEntry e;
        e.fontHeight = TTF_FontHeight(font);
        e.lineSkip = TTF_FontLineSkip(font);
        std::string scratch;
        auto measure = [&](std::string_view s) {
            scratch.assign(s);
            int w = 0, h = 0;
            TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
            return static_cast<float>(w);
        };
        std::vector<std::string_view> lines;
        float glyphWidth = wrapPx > 0 ? static_cast<float>(std::max(1, wrapPx - 2 * outline)) : 0.f;
        TextLayout::WrapLines(utf8, glyphWidth, measure, lines);
        for (std::string_view l : lines) {
            TextLine line;
            line.text.assign(l);
            line.width = static_cast<int>(measure(l));
            e.maxWidth = std::max(e.maxWidth, line.width);
            e.lines.push_back(std::move(line));
        }
        it = m_texts
                 .emplace(TextKey{size, outline, wrapPx, style.bold, std::string(utf8)},
                          std::move(e))
                 .first;
    }
    TextEntry& e = it->second;
    e.lastUse = ++m_useCounter;
    e.lastFrame = m_frame;
    if (render) {
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Color fill = m_software ? Rgb(style.color) : white;
        const SDL_Color stroke = m_software ? Rgb(style.outlineColor) : white;
        if (!e.rendered) {
            RenderText(e, size, style.bold, outline, fill, stroke, false);
            Trim();
        } else if (!e.whiteRendered &&
                   (!Same(fill, e.fillRgb) || (outline > 0 && !Same(stroke, e.outlineRgb)))) {
            RenderText(e, size, style.bold, outline, white, white, true);
            Trim();
        }
    }
    return &e;
}

void SdlPainter::TextLine::Free() {
    for (SDL_Texture* t : {fill, outline, fillWhite, outlineWhite})
        if (t) SDL_DestroyTexture(t);
    fill = outline = fillWhite = outlineWhite = nullptr;
}

void SdlPainter::RenderText(TextEntry& e, int sizePx, bool bold, int outlinePx, SDL_Color fill,
                            SDL_Color outline, bool white) {
    (white ? e.whiteRendered : e.rendered) = true;
    if (!white) e.fillRgb = fill, e.outlineRgb = outline;
    TTF_Font* font = Font(sizePx, bold, 0);
    TTF_Font* stroke = outlinePx > 0 ? Font(sizePx, bold, outlinePx) : nullptr;
    if (!font) return;
    size_t bytes = 0;
    for (TextLine& l : e.lines) {
        if (l.text.empty()) continue;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.text.c_str(), fill)) {
            (white ? l.fillWhite : l.fill) = UploadSurface(s, nullptr);
            l.fillW = s->w, l.fillH = s->h;
            l.width = s->w;
            bytes += static_cast<size_t>(s->w * s->h) * 4;
            SDL_FreeSurface(s);
        }
        if (stroke) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(stroke, l.text.c_str(), outline)) {
                (white ? l.outlineWhite : l.outline) = UploadSurface(s, nullptr);
                l.outlineW = s->w, l.outlineH = s->h;
                bytes += static_cast<size_t>(s->w * s->h) * 4;
                SDL_FreeSurface(s);
            }
        }
    }
    e.bytes += bytes;
    m_bytes += bytes;
    ++m_counts.textRenders;
}

void SdlPainter::DrawText(const std::string& utf8, const Rect& boxPx, const TextStyle& style) {
    m_drawnInFrame = true;
    if (utf8.empty() || style.color.a <= 0.f) return;
    int wrapPx = style.wrap && boxPx.w > 0.f ? static_cast<int>(boxPx.w) : 0;
    TextEntry* e = Text(utf8, style, wrapPx, true);
    if (!e || e->lines.empty()) return;
    const int o = style.outline ? std::max(0, static_cast<int>(std::lround(style.outlinePx))) : 0;
    const float pitch = e->lineSkip * style.lineSpacing;
    const float blockH = e->fontHeight + pitch * static_cast<float>(e->lines.size() - 1) + 2.f * o;
    float y = boxPx.y;
    if (style.alignV == TextAlignV::Middle) y += (boxPx.h - blockH) * 0.5f;
    if (style.alignV == TextAlignV::Bottom) y += boxPx.h - blockH;
    // Outline is drawn with the text's alpha too, so fading text fades whole.
    Color outlineTint = style.outlineColor;
    outlineTint.a *= style.color.a;
    const bool bakedFill = Same(Rgb(style.color), e->fillRgb);
    const bool bakedOutline = Same(Rgb(style.outlineColor), e->outlineRgb);
    for (const TextLine& l : e->lines) {
        float lineW = static_cast<float>(l.width + 2 * o);
        float x = boxPx.x;
        if (style.alignH == TextAlignH::Center) x += (boxPx.w - lineW) * 0.5f;
        if (style.alignH == TextAlignH::Right) x += boxPx.w - lineW;
        // Whole pixels keep glyph edges sharp.
        float px = std::round(x), py = std::round(y);
        // A texture already in the colour asked for takes only the alpha.
        auto copy = [&](SDL_Texture* t, int w, int h, float x, float y, Color tint) {
            const SDL_Rect src{0, 0, w, h};
            const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
            if (CopyFaded(t, src, dst, tint)) return;
            Tint(t, tint);
            SDL_RenderCopyF(m_renderer, t, &src, &dst);
        };
        if (SDL_Texture* t = bakedOutline ? l.outline : l.outlineWhite)
            copy(t, l.outlineW, l.outlineH, px, py,
                 bakedOutline ? Color{1.f, 1.f, 1.f, outlineTint.a} : outlineTint);
        if (SDL_Texture* t = bakedFill ? l.fill : l.fillWhite)
            copy(t, l.fillW, l.fillH, px + o, py + o,
                 bakedFill ? Color{1.f, 1.f, 1.f, style.color.a} : style.color);
        y += pitch;
    }
}

Vec2 SdlPainter::MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidthPx) {
    if (utf8.empty()) return {0.f, 0.f};
    int wrapPx = style.wrap && wrapWidthPx > 0.f ? static_cast<int>(wrapWidthPx) : 0;
    TextEntry* e = FontReady() ? Text(utf8, style, wrapPx, false) : nullptr;
    if (!e) return ApproximateTextSize(utf8, style, wrapWidthPx);
    const int o = style.outline ? std::max(0, static_cast<int>(std::lround(style.outlinePx))) : 0;
    float h =
        e->fontHeight + e->lineSkip * style.lineSpacing * static_cast<float>(e->lines.size() - 1);
    return {static_cast<float>(e->maxWidth + 2 * o), h + 2.f * o};
}

void SdlPainter::PushClipRect(const Rect& clipPx) {
    SDL_Rect r{static_cast<int>(std::floor(clipPx.x)), static_cast<int>(std::floor(clipPx.y)),
               static_cast<int>(std::ceil(clipPx.w)), static_cast<int>(std::ceil(clipPx.h))};
    if (!m_clips.empty()) {
        SDL_Rect both;
        // SDL takes an empty clip as "no clip"; a texel off the output
        // clips everything instead.
        if (!SDL_IntersectRect(&m_clips.back(), &r, &both)) both = {-2, -2, 1, 1};
        r = both;
    }
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    m_clips.push_back(r);
    SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

void SdlPainter::PopClipRect() {
    if (m_clips.empty()) return;
    m_clips.pop_back();
    SDL_RenderSetClipRect(m_renderer, m_clips.empty() ? nullptr : &m_clips.back());
}

}  // namespace eng
