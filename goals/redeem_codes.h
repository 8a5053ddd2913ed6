#pragma once
// The gift codes of the user panel, kept as salted hashes. The settings file
// (data/settings/redeem_codes.json, written by tools/redeem_codes) holds, per
// list, one salt and one SHA-256 digest a code; a typed code is hashed with
// each entry's salt and compared with its digest, so the codes themselves
// are in neither the game's files nor its memory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace goals {

/// One listed code: its salt and SHA-256(salt bytes + code's UTF-8 bytes),
/// both lowercase hex.
struct CodeHash {
    std::string salt;
    std::string hash;
};

/// The panel's settings: the three code lists, the headwear of each mystery
/// code, and the 32-character decrypt key.
struct RedeemSettings {
    std::vector<CodeHash> DiamondCode;
    std::vector<CodeHash> QunDiamondCode;
    std::vector<CodeHash> MysteryCode;
    std::vector<int> headId;
    std::string keyValue;
};

/// Resource paths of the two settings files (under the data root).
inline constexpr const char* kRedeemCodesResource = "settings/redeem_codes";
inline constexpr const char* kDecryptKeyResource = "settings/decrypt_key";

/// Lowercase hex of SHA-256(salt bytes + code bytes); `saltHex` is hex text.
/// Empty when the salt is not even-length hex.
std::string HashCode(std::string_view code, std::string_view saltHex);

/// The entry for `code` under `saltHex` (what the tool writes).
CodeHash MakeCodeHash(std::string_view code, std::string_view saltHex);

/// The first position in `list` whose digest matches `code`, or -1. Digests
/// are compared in constant time; an empty code matches nothing.
int FindCode(const std::vector<CodeHash>& list, std::string_view code);

/// Reads the code lists from the JSON text of the codes file into
/// `settings` (the key is left alone). False, with `error` saying what is
/// wrong (never a code or a digest), when the text is not the expected form;
/// `settings` then holds no codes.
bool ParseRedeemCodes(std::string_view json, RedeemSettings& settings, std::string& error);

/// Reads the key from the JSON text of the key file. False, with `error`
/// (never the key), unless it holds 32 ASCII characters.
bool ParseDecryptKey(std::string_view json, std::string& key, std::string& error);

/// Both files from the data root; a missing or bad file logs one line naming
/// it and leaves that part empty (every code then gives the error page, the
/// decrypt tool fails).
RedeemSettings LoadRedeemSettings();

}  // namespace goals
