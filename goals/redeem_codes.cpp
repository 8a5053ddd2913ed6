/*
 * Reads the redeem code lists and the decrypt key from JSON, and matches typed codes against
 * salted SHA-256 digests. LoadRedeemSettings passes each file's text to its parser, and a failure
 * in one leaves the other's result intact. ParseRedeemCodes lets in only well-formed salts and
 * digests, which FindCode later compares with what HashCode makes of the typed code. Errors name
 * the list and entry, never the value.
 */
#include "goals/redeem_codes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/text_resources.h"

namespace goals {
namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make one byte: "4f" becomes 4 * 16 + 15 = 79. Empty text gives an empty string, not
// an absent one, so ReadList tests for an empty salt separately.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// A SHA-256 digest is 32 bytes, so 64 hex digits.
bool IsHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (HexValue(c) < 0) return false;
    return true;
}

// On failure `out` may keep the entries read before the bad one, so the caller must discard it.
// Entry numbers in `error` count from 0.
bool ReadList(const nlohmann::json& doc, const char* name, std::vector<CodeHash>& out,
              std::string& error) {
    out.clear();
    if (!doc.contains(name)) return true;  // a list left out is an empty list
    const nlohmann::json& list = doc[name];
    if (!list.is_array()) {
        error = std::string("\"") + name + "\" is not a list";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        if (!e.is_object() || !e.contains("salt") || !e.contains("hash") ||
            !e["salt"].is_string() || !e["hash"].is_string()) {
            error = std::string("\"") + name + "\" entry " + std::to_string(i) +
                    " lacks \"salt\" or \"hash\"";
            return false;
        }
        CodeHash c{e["salt"].get<std::string>(), e["hash"].get<std::string>()};
        if (c.salt.empty() || !FromHex(c.salt) || !IsHexDigest(c.hash)) {
            error = std::string("\"") + name + "\" entry " + std::to_string(i) +
                    " is not hex (salt) and a 64-digit digest";
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}
}  // namespace

std::string HashCode(std::string_view code, std::string_view saltHex) {
    std::optional<std::string> salt = FromHex(saltHex);
    if (!salt) return {};
    // The salt goes in as decoded bytes, not as its hex text, and before the code; changing either
    // would make every stored digest stop matching.
    std::string input = *salt;
    input.append(code);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &len, EVP_sha256(), nullptr) != 1) return {};
    // The salted input is wiped so no copy of a typed code lingers.
    OPENSSL_cleanse(input.data(), input.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    // The high half of each byte comes first: 0xA7 gives "a7". The 32 bytes become 64 characters.
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

CodeHash MakeCodeHash(std::string_view code, std::string_view saltHex) {
    return {std::string(saltHex), HashCode(code, saltHex)};
}

// Each entry has its own salt, so the code is hashed anew for every entry until one matches. If a
// code is listed twice, the earlier position is returned.
int FindCode(const std::vector<CodeHash>& list, std::string_view code) {
    if (code.empty()) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string h = HashCode(code, list[i].salt);
        // The sizes must agree first, because the comparison reads h.size() bytes from both sides.
        // An empty hash is HashCode's failure value and must not count as a match.
        if (h.size() == list[i].hash.size() && !h.empty() &&
            CRYPTO_memcmp(h.data(), list[i].hash.data(), h.size()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool ParseRedeemCodes(std::string_view json, RedeemSettings& settings, std::string& error) {
    settings.DiamondCode.clear();
    settings.QunDiamondCode.clear();
    settings.MysteryCode.clear();
    settings.headId.clear();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Everything is read into a local copy and moved over only after the last check, so a fault in
    // a later list cannot leave earlier ones half accepted. keyValue is not touched.
    RedeemSettings read;
    if (!ReadList(doc, "DiamondCode", read.DiamondCode, error) ||
        !ReadList(doc, "QunDiamondCode", read.QunDiamondCode, error) ||
        !ReadList(doc, "MysteryCode", read.MysteryCode, error))
        return false;
    if (doc.contains("headId")) {
        const nlohmann::json& ids = doc["headId"];
        if (!ids.is_array()) {
            error = "\"headId\" is not a list";
            return false;
        }
        for (const nlohmann::json& id : ids) {
            if (!id.is_number_integer()) {
                error = "\"headId\" holds something other than whole numbers";
                return false;
            }
            read.headId.push_back(id.get<int>());
        }
    }
    // Spare ids are allowed: three ids for two codes pass, one id for two codes fails.
    if (read.headId.size() < read.MysteryCode.size()) {
        error = "\"headId\" is shorter than \"MysteryCode\"";
        return false;
    }
    settings.DiamondCode = std::move(read.DiamondCode);
    settings.QunDiamondCode = std::move(read.QunDiamondCode);
    settings.MysteryCode = std::move(read.MysteryCode);
    settings.headId = std::move(read.headId);
    return true;
}

bool ParseDecryptKey(std::string_view json, std::string& key, std::string& error) {
    key.clear();
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("keyValue") ||
        !doc["keyValue"].is_string()) {
        error = "no \"keyValue\" text";
        return false;
    }
    std::string value = doc["keyValue"].get<std::string>();
    // 32 characters are a 32-byte AES-256 key only when each is one byte.
    bool ascii = true;
    // Control characters below 0x20 are refused as well, so a stray tab or line break inside the
    // key is caught.
    for (char c : value) ascii &= static_cast<unsigned char>(c) < 0x80 && c >= 0x20;
    // size() counts bytes, so 32 characters of several bytes each already fail on length.
    if (value.size() != 32 || !ascii) {
        error = "\"keyValue\" is not 32 plain ASCII characters";
        return false;
    }
    key = std::move(value);
    return true;
}

RedeemSettings LoadRedeemSettings() {
    RedeemSettings s;
    std::string error;
    if (std::optional<std::string> text = eng::Resources::LoadText(kRedeemCodesResource)) {
        if (!ParseRedeemCodes(*text, s, error))
            eng::Log::Error("settings {}: {}; no redeem code will be accepted",
                            kRedeemCodesResource, error);
    }
    if (std::optional<std::string> text = eng::Resources::LoadText(kDecryptKeyResource)) {
        if (!ParseDecryptKey(*text, s.keyValue, error))
            eng::Log::Error("settings {}: {}; the decrypt tool will fail", kDecryptKeyResource,
                            error);
    }
    return s;
}

}  // namespace goals
