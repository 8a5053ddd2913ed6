/*
 * Turns the rows of the preference store into one checksummed line and back. Encode writes the
 * header lines and one text line per row, wraps that body in base64 and appends the digest; Decode
 * peels the layers off in reverse, checking each before it reads the next. Both sides build the
 * summary through Summarise and SummaryLine, so Decode can compare the text it read with the text
 * it would have written. A change to SummaryLine or Escape can therefore make existing codes read
 * as damaged.
 */
#include "frame/save_code.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "frame/save_data.h"

namespace savecode {
namespace {

using eng::PrefKind;
using eng::PrefValue;

// Keys and strings go on one line each: %-escape the bytes that would end a
// field or a line, and the escape character itself.
std::string Escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // The byte is unsigned so that UTF-8 bytes from 0x80 up do not compare as negative and get
        // escaped; they pass through as they are. A space becomes %20.
        if (c <= ' ' || c == '%' || c == 0x7f)
            out += fmt::format("%{:02X}", c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        unsigned v = 0;
        if (i + 2 >= s.size()) return std::nullopt;
        auto [p, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        // from_chars stops at the first character that is not a hex digit, so "%4G" converts 4
        // without an error; only the end pointer reveals it.
        if (ec != std::errc() || p != s.data() + i + 3) return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    return out;
}

// Gives 64 lowercase hex characters. Decode compares them as text, so a checksum retyped in
// capitals does not match.
std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned i = 0; i < len; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string Base64(std::string_view bytes) {
    // Three bytes become four characters, rounded up: 4 bytes need 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock tolerates surrounding whitespace, so the alphabet is checked here first; '='
    // may stand only in the last two places.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool pad = c == '=' && i + 2 >= text.size();
        if (!pad && !std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/')
            return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // DecodeBlock counts the padding as zero bytes.
    size_t pad = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++pad;
    // For "QQ==" n is 3 and pad is 2, which leaves the single byte 'A'.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::string SummaryLine(const Summary& s) {
    return fmt::format("level={} coin={} diamond={} soulstone={} pets={} trainings={} kills={}",
                       s.level, s.coin, s.diamond, s.soulStone, s.pets, s.trainings, s.kills);
}

std::string RowLine(const Row& row) {
    const PrefValue& v = row.second;
    switch (eng::KindOf(v)) {
        case PrefKind::Int:
            return fmt::format("i {} {}", Escape(row.first), std::get<int>(v));
        case PrefKind::Float: {
            uint32_t bits = 0;
            const float f = std::get<float>(v);
            // The bit pattern brings back the exact float, which a rounded decimal might not; 1.0f
            // is written as 3f800000.
            std::memcpy(&bits, &f, sizeof bits);
            return fmt::format("f {} {:08x}", Escape(row.first), bits);
        }
        case PrefKind::String:
            break;
    }
    return fmt::format("s {} {}", Escape(row.first), Escape(std::get<std::string>(v)));
}

// The whole text must be a number in range: "12x", "+5" and "" fail, as does a value too large for
// T. After a failure out may already have changed, as "12x" stores 12.
template <class T>
bool ParseNumber(std::string_view text, T& out, int base = 10) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && p == text.data() + text.size();
}

// "i key value" and the like; nullopt for any other line.
std::optional<Row> ParseRow(std::string_view line) {
    const size_t a = line.find(' ');
    // The kind is a single letter, so the first space must be at index 1. Escape leaves no space
    // inside a field, which makes a third space an error.
    if (a != 1) return std::nullopt;
    const size_t b = line.find(' ', 2);
    if (b == std::string_view::npos || line.find(' ', b + 1) != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> key = Unescape(line.substr(2, b - 2));
    // An empty string is written as "s key " with nothing after the second space; value is then
    // empty and still reads back.
    const std::string_view value = line.substr(b + 1);
    if (!key || key->empty()) return std::nullopt;
    switch (line[0]) {
        case 'i': {
            int v = 0;
            if (!ParseNumber(value, v)) return std::nullopt;
            return Row{*key, v};
        }
        case 'f': {
            uint32_t bits = 0;
            if (value.size() != 8 || !ParseNumber(value, bits, 16)) return std::nullopt;
            float f = 0.f;
            std::memcpy(&f, &bits, sizeof f);
            if (f != f) return std::nullopt;  // the store never holds NaN
            return Row{*key, f};
        }
        case 's': {
            std::optional<std::string> text = Unescape(value);
            if (!text) return std::nullopt;
            return Row{*key, *text};
        }
        default:
            return std::nullopt;
    }
}

const PrefValue* Find(const Rows& rows, std::string_view key) {
    for (const Row& r : rows)
        if (r.first == key) return &r.second;
    return nullptr;
}

int IntOf(const Rows& rows, std::string_view key, int def) {
    const PrefValue* v = Find(rows, key);
    // A row of another kind counts as missing, so std::get cannot throw here.
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : def;
}

}  // namespace

Summary Summarise(const Rows& rows) {
    using S = SaveData;
    Summary s;
    s.level = IntOf(rows, S::LevelTag, 1);
    s.coin = IntOf(rows, S::CoinTag, 0);
    s.diamond = IntOf(rows, S::DiamondTag, 0);
    s.soulStone = IntOf(rows, S::SoulStoneTag, 0);
    s.pets = IntOf(rows, S::PetBagIndexTag, 0);
    s.trainings = IntOf(rows, S::StatTrainingsTag, 0);
    s.kills = IntOf(rows, S::StatKillsTag, 0);
    if (const PrefValue* v = Find(rows, S::RegistrationTimeTag);
        v && std::holds_alternative<std::string>(*v))
        s.created = std::get<std::string>(*v);
    return s;
}

const char* RefusalText(Refusal r) {
    switch (r) {
        case Refusal::Damaged:
            return "存档码已损坏，无法导入";
        case Refusal::FutureVersion:
            return "存档码来自更新版本的游戏，请先更新";
        case Refusal::NotASave:
            break;
    }
    return "这不是存档码";
}

const char* RefusalLog(Refusal r) {
    switch (r) {
        case Refusal::Damaged:
            return "damaged (the checksum or a row does not read back)";
        case Refusal::FutureVersion:
            return "written by a newer version of the game";
        case Refusal::NotASave:
            break;
    }
    return "not a save code";
}

// This is Decode's default path. While it is empty, the oldest accepted version equals
// kFormatVersion, so only version 1 is read.
std::span<const Upgrade> Upgrades() {
    return {};
}

std::string Encode(const Rows& rows, int version) {
    Rows sorted = rows;
    std::sort(sorted.begin(), sorted.end(),
              [](const Row& a, const Row& b) { return a.first < b.first; });
    const Summary summary = Summarise(sorted);
    std::string body = fmt::format("format {}\ncreated {}\nsummary {}\n", version,
                                   Escape(summary.created), SummaryLine(summary));
    for (const Row& r : sorted) body += RowLine(r) + "\n";
    const std::string signedPart = std::string(kPrefix) + Base64(body);
    return signedPart + "-" + Sha256Hex(signedPart);
}

DecodeResult Decode(const std::string& code, std::span<const Upgrade> upgrades) {
    DecodeResult result;
    const size_t first = code.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return result;
    const size_t last = code.find_last_not_of(" \t\r\n");
    const std::string_view text = std::string_view(code).substr(first, last - first + 1);
    if (!text.starts_with(kPrefix)) return result;

    // From here on it claims to be a save: anything that does not read back is damage.
    result.refusal = Refusal::Damaged;
    // Neither base64 nor hex contains '-', so the last one starts the checksum. For a bare
    // "IDLESAVE-" it is the prefix's own dash at index 8, below the prefix length of 9.
    const size_t dash = text.rfind('-');
    if (dash < std::strlen(kPrefix)) return result;
    const std::string_view signedPart = text.substr(0, dash);
    if (Sha256Hex(signedPart) != text.substr(dash + 1)) return result;
    std::optional<std::string> body = FromBase64(signedPart.substr(std::strlen(kPrefix)));
    if (!body) return result;

    std::istringstream lines(*body);
    std::string line;
    int version = 0;
    if (!std::getline(lines, line) || !line.starts_with("format ") ||
        !ParseNumber(std::string_view(line).substr(7), version))
        return result;
    // The version is read before anything else, so a newer format is named as such even if
    // its other lines would not read here.
    int oldest = kFormatVersion;
    // The lowest version that has a step is the oldest one accepted. Without steps that is
    // kFormatVersion, and a lower number stays Damaged.
    for (const Upgrade& u : upgrades) oldest = std::min(oldest, u.from);
    if (version > kFormatVersion) {
        result.refusal = Refusal::FutureVersion;
        return result;
    }
    if (version < oldest) return result;

    std::string created, summary;
    if (!std::getline(lines, created) || !created.starts_with("created ") ||
        !std::getline(lines, summary) || !summary.starts_with("summary "))
        return result;
    Decoded d;
    d.version = version;
    std::set<std::string> keys;
    while (std::getline(lines, line)) {
        std::optional<Row> row = ParseRow(line);
        // Keys are compared after unescaping, so "A" and "%41" collide; a repeated key refuses the
        // whole code.
        if (!row || !keys.insert(row->first).second) return result;
        d.rows.push_back(std::move(*row));
    }
    // The summary and creation time were written from the rows: a code whose rows say
    // otherwise was not written by the game.
    const Summary own = Summarise(d.rows);
    // Both labels are 8 characters long, space included. The check runs before the upgrades
    // because the header describes the rows as they were written.
    if (summary.substr(8) != SummaryLine(own) || created.substr(8) != Escape(own.created))
        return result;

    // Each pass raises the rows by one version, so a gap in the path refuses the code even when
    // its version is not below oldest.
    for (int v = version; v < kFormatVersion; ++v) {
        auto step = std::find_if(upgrades.begin(), upgrades.end(),
                                 [v](const Upgrade& u) { return u.from == v; });
        if (step == upgrades.end()) return result;
        step->apply(d.rows);
    }
    d.summary = Summarise(d.rows);
    // save is filled only once every check has passed. refusal still holds Damaged at this point,
    // so callers must test save first.
    result.save = std::move(d);
    return result;
}

// Reads whichever store is current, which is why the command line export calls Prefs::OpenFile
// first.
Rows StoreRows() {
    return eng::Prefs::Store().Entries();
}

std::string ExportStore() {
    return Encode(StoreRows());
}

}  // namespace savecode
