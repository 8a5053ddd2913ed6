// The decrypt tool: Base64, AES-256-ECB and the UTF-8 check, three ways.
//  1. The input as typed text: whatever comes out must be UTF-8.
//  2. The input as plain bytes, encrypted and Base64-encoded here (by OpenSSL
//     directly, with line breaks at varying places): the tool must give them
//     back exactly when they are UTF-8, and refuse them otherwise.
//  3. The UTF-8 check against an independent one written from the table of
//     well-formed byte sequences.

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "goals/decrypt.h"
#include "goals/redeem_codes.h"

namespace {

// The shipped key, so the tool's own test texts are useful seeds.
std::string g_key;

// Well-formed UTF-8 as the Unicode standard's table 3-7 lists it: per lead
// byte, the allowed range of the second byte; later bytes are 80..BF.
bool ReferenceUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned b = static_cast<unsigned char>(s[i]);
        int more = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (b <= 0x7F)
            more = 0;
        else if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b == 0xE0)
            more = 2, lo = 0xA0;
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
            more = 2;
        else if (b == 0xED)
            more = 2, hi = 0x9F;
        else if (b == 0xF0)
            more = 3, lo = 0x90;
        else if (b >= 0xF1 && b <= 0xF3)
            more = 3;
        else if (b == 0xF4)
            more = 3, hi = 0x8F;
        else
            return false;
        if (i + static_cast<size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return false;
        }
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

std::string Encrypt(std::string_view plain) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(g_key.data()), nullptr);
    std::vector<unsigned char> out(plain.size() + 32);
    int n = 0, tail = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + tail));
}

std::string Base64(std::string_view bytes, size_t breakEvery) {
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    std::string text(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
    if (breakEvery == 0) return text;
    std::string broken;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && i % breakEvery == 0) broken += (i / breakEvery) % 2 ? "\n" : "\r\n";
        broken += text[i];
    }
    return broken;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    goals::ParseDecryptKey(fuzzsupport::ReadFile(IDLE_SOURCE_DIR "/data/settings/decrypt_key.json"),
                           g_key, error);
    FUZZ_CHECK(g_key.size() == 32, "the shipped key did not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // 1. Typed text.
    if (std::optional<std::string> plain = goals::ConductDecrypt(input, g_key))
        FUZZ_CHECK(goals::IsValidUtf8(*plain), "decrypted text that is not UTF-8");
    if (std::optional<std::string> bytes = goals::DecodeBase64(input))
        FUZZ_CHECK(!bytes->empty() && bytes->size() <= input.size() * 3 / 4,
                   "Base64 decoded to an impossible length");
    if (std::optional<std::string> bytes = goals::DecryptAes256Ecb(input, g_key))
        FUZZ_CHECK(bytes->size() < input.size() && input.size() - bytes->size() <= 16,
                   "AES gave an impossible length");

    // 2. Round trip of arbitrary bytes.
    if (size > 0) {
        const size_t breakEvery = data[0] % 80;
        const std::string plain(input.substr(1));
        const std::string encoded = Base64(plain, breakEvery);
        std::optional<std::string> decoded = goals::DecodeBase64(encoded);
        if (plain.empty())
            FUZZ_CHECK(!decoded, "nothing to decode must be refused");
        else
            FUZZ_CHECK(decoded && *decoded == plain, "Base64 round trip lost bytes");
        std::optional<std::string> back =
            goals::ConductDecrypt(Base64(Encrypt(plain), breakEvery), g_key);
        if (goals::IsValidUtf8(plain))
            FUZZ_CHECK(back && *back == plain, "encrypted UTF-8 text did not come back");
        else
            FUZZ_CHECK(!back, "bytes that are not UTF-8 were accepted");
    }

    // 3. The UTF-8 check against the reference.
    FUZZ_CHECK(goals::IsValidUtf8(input) == ReferenceUtf8(input),
               "the UTF-8 check disagrees with the reference");
    return 0;
}
