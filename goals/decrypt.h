#pragma once
// The user panel's decrypt tool as plain functions: Base64 text in, AES-256
// in ECB mode with PKCS#7 padding under a 32-byte key, UTF-8 text out. Every
// step refuses bad input with an absent result, so the panel can leave its
// field as it was.

#include <optional>
#include <string>
#include <string_view>

namespace goals {

/// The bytes of standard Base64 (A-Z a-z 0-9 + /, "=" padding to a multiple
/// of four; line breaks are skipped). Absent for any other character, a bad
/// length, misplaced padding, or nothing to decode.
std::optional<std::string> DecodeBase64(std::string_view text);

/// AES-256-ECB decryption with PKCS#7 padding. Absent when the key is not 32
/// bytes, the input is empty or not whole 16-byte blocks, or the padding is
/// wrong.
std::optional<std::string> DecryptAes256Ecb(std::string_view cipher, std::string_view key);

/// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
/// code points past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// The whole tool: the plain text of Base64 `value` under `key` (its UTF-8
/// bytes), or absent when any step fails.
std::optional<std::string> ConductDecrypt(std::string_view value, std::string_view key);

}  // namespace goals
