/*
 * Runs Base64 text through three steps in ConductDecrypt: decode to cipher bytes, decrypt those
 * with AES-256 in ECB mode, then accept the result only if it is valid UTF-8. The first step that
 * yields nothing ends the chain. The functions share no state; each OpenSSL context belongs to one
 * call and is freed by its unique_ptr on every return path.
 */
#include "goals/decrypt.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace goals {
namespace {
bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// OpenSSL's decoder is lenient in places (it skips spaces, and stops quietly
// at some stray characters), so the text is checked against the strict form
// first and only the checked characters are handed to it.
std::optional<std::string> StrictBase64Body(std::string_view text) {
    std::string body;
    body.reserve(text.size());
    for (char ch : text) {
        if (ch == '\r' || ch == '\n') continue;
        body.push_back(ch);
    }
    if (body.empty() || body.size() % 4 != 0) return std::nullopt;
    const size_t n = body.size();
    size_t pad = 0;
    // The size is at least 4 here, so body[n - 2] exists. For "QQ==" pad is 2 and the loop checks
    // only the two Q characters; in "Q===" the second character is still checked, and its "=" is
    // refused.
    if (body[n - 1] == '=') pad = body[n - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < n - pad; ++i)
        if (!IsBase64Char(static_cast<unsigned char>(body[i]))) return std::nullopt;
    return body;
}
}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::optional<std::string> body = StrictBase64Body(text);
    if (!body) return std::nullopt;
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> ctx(EVP_ENCODE_CTX_new(),
                                                                        EVP_ENCODE_CTX_free);
    if (!ctx) return std::nullopt;
    EVP_DecodeInit(ctx.get());
    // Four characters carry at most three bytes, so 8 characters need 6 and the buffer gets 10.
    std::vector<unsigned char> out(body->size() / 4 * 3 + 4);
    int written = 0;
    // Only a negative result is an error: the call returns 0, not 1, when the text ends in
    // padding.
    if (EVP_DecodeUpdate(ctx.get(), out.data(), &written,
                         reinterpret_cast<const unsigned char*>(body->data()),
                         static_cast<int>(body->size())) < 0)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecodeFinal(ctx.get(), out.data() + written, &tail) < 0) return std::nullopt;
    written += tail;
    if (written <= 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
}

std::optional<std::string> DecryptAes256Ecb(std::string_view cipher, std::string_view key) {
    constexpr size_t kKeyBytes = 32;
    constexpr size_t kBlockBytes = 16;
    // OpenSSL takes the key as a bare pointer and reads 32 bytes from it, so the length must be
    // checked before the call.
    if (key.size() != kKeyBytes || cipher.empty() || cipher.size() % kBlockBytes != 0)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    // ECB uses no initialisation vector, hence the null after the key.
    if (EVP_DecryptInit_ex2(ctx.get(), EVP_aes_256_ecb(),
                            reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                            nullptr) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // The extra block is there because a decrypt update may write up to one block more than its
    // input length.
    std::vector<unsigned char> out(cipher.size() + kBlockBytes);
    int written = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(cipher.data()),
                          static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    // With padding on, the update holds back the last block. For 32 bytes of input it writes 16,
    // and the final call adds 0 to 15 more, so an empty plain text is a valid result.
    int tail = 0;
    // Final checks the PKCS#7 padding of the last block.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    written += tail;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the top bits of the code point; each later byte adds
        // six bits. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        size_t len = 0;
        uint32_t cp = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            cp = b0 & 0x0Fu;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            cp = b0 & 0x07u;
        } else {
            return false;  // a continuation byte first, C0/C1, or F5 and up
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;  // overlong
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;                            // surrogate
        // Lead byte F4 can still go too far: F4 90 80 80 gives 0x110000.
        if (cp > 0x10FFFF) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> ConductDecrypt(std::string_view value, std::string_view key) {
    std::optional<std::string> cipher = DecodeBase64(value);
    if (!cipher) return std::nullopt;
    std::optional<std::string> plain = DecryptAes256Ecb(*cipher, key);
    if (!plain || !IsValidUtf8(*plain)) return std::nullopt;
    return plain;
}

}  // namespace goals
