// The decrypt tool against vectors made with the openssl command line:
//   printf %s TEXT | openssl enc -aes-256-ecb -K <hex of the key> -base64
// and the inputs it must refuse without a result.

#include "goals/decrypt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
const std::string kKey = "Qb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh";

// `what` names the case in a failure's trace. In `plain`, nullopt means refused, while an empty
// string is a successful result with no text.
struct Case {
    const char* what;
    std::string input;
    std::string key;
    std::optional<std::string> plain;
};
}  // namespace

TEST(Decrypt, OpensslVectorsAndRefusals) {
    // Lengths decide several cases. "hello" encrypted is 5 bytes plus 11 of padding, one 16-byte
    // block; "hello" merely in Base64 decodes to 5 bytes and is no whole block. ECB carries no
    // check value, so a wrong key of the right length can show only through bad padding or bytes
    // that aren't UTF-8.
    const Case cases[] = {
        {"Chinese text", "iI4/JSq6b1XR35wyTIONzfQ0ujA3ywzp73CDShSQsqg=", kKey,
         "勇者的宝藏在城堡地下"},
        {"Base64 broken into lines, as openssl writes it",
         "yvDw6LS1H0YCu1htU2GI2qpSF7hRHz4kygD/83FARi7yfFIBha5Ab2p+b97jJ0Yd\n"
         "vzIp0put2vUGKdo8xeDu7z5LSMPgRwE1fACi1LV9Sfi0AElY0esydOhCHIFLsrFB\n",
         kKey, "这是一段很长的测试文字，用来检验带换行的密文能否被正确解出。"},
        {"ASCII", "pnvoTqYZGwfCcKjQFMJxRA==", kKey, "hello"},
        {"empty plain text is one block of padding", "AyBspPjlFpZ3TUgZD2NGtg==", kKey, ""},
        {"padding missing", "iI4/JSq6b1XR35wyTIONzfQ0ujA3ywzp73CDShSQsqg", kKey, std::nullopt},
        {"a character outside Base64", "pnvoTqYZGwfC*KjQFMJxRA==", kKey, std::nullopt},
        {"a space inside", "pnvoTqYZGwfC KjQFMJxRA==", kKey, std::nullopt},
        {"padding in the middle", "pnvo=qYZGwfCcKjQFMJxRA==", kKey, std::nullopt},
        {"three padding characters", "pnvoTqYZGwfCcKjQFMJx====", kKey, std::nullopt},
        {"Chinese typed into the field", "你好世界", kKey, std::nullopt},
        {"empty", "", kKey, std::nullopt},
        {"not whole blocks (\"hello\" in Base64)", "aGVsbG8=", kKey, std::nullopt},
        {"wrong PKCS#7 padding (16 'A' encrypted with -nopad)", "6L6Vshe4g0whjE2kKcHrIw==", kKey,
         std::nullopt},
        {"decrypts to invalid UTF-8 (ff fe 80)", "OnUgw0HXWR1vtEBDVG9CQw==", kKey, std::nullopt},
        {"another key", "iI4/JSq6b1XR35wyTIONzfQ0ujA3ywzp73CDShSQsqg=",
         "Xb7yZk2LmN4pR8sT1vW3xY5aC6dE9fGh", std::nullopt},
        {"a key of 31 characters", "pnvoTqYZGwfCcKjQFMJxRA==", kKey.substr(1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing optionals checks both at once: whether there is a result and, if so, its exact
        // text.
        EXPECT_EQ(goals::ConductDecrypt(c.input, c.key), c.plain);
    }
}

TEST(Decrypt, Utf8Check) {
    // The bytes are C strings, so none can contain a zero byte. Some sit right at a limit: ED A0
    // 80 would be U+D800, the first surrogate, F4 90 80 80 is U+110000, one past the last code
    // point, and E5 8B is 勇 without its third byte.
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"abc", true},
        {"勇者", true},
        {"\xF0\x9F\x98\x80", true},  // an emoji, 4 bytes
        {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE5\x8B", false},
        {"\x80", false},  // cut, stray
    };
    for (const auto& c : cases) EXPECT_EQ(goals::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}
