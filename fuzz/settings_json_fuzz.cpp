// The settings readers: the redeem code lists and the decrypt key file. Any
// text gives either settings of the promised shape or a refusal that says
// why and leaves nothing half read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "goals/redeem_codes.h"

namespace {
bool IsHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return !s.empty();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);

    goals::RedeemSettings settings;
    settings.keyValue = "kept";
    std::string error;
    if (goals::ParseRedeemCodes(json, settings, error)) {
        FUZZ_CHECK(settings.headId.size() >= settings.MysteryCode.size(),
                   "a mystery code without a headwear");
        for (const auto* list :
             {&settings.DiamondCode, &settings.QunDiamondCode, &settings.MysteryCode}) {
            for (const goals::CodeHash& entry : *list)
                FUZZ_CHECK(IsHex(entry.salt) && IsHex(entry.hash) && entry.hash.size() == 64,
                           "an accepted entry that is not a hex salt and a SHA-256 digest");
            // What a typed code is compared with: every accepted entry can be searched.
            (void)goals::FindCode(*list, "甲乙丙123");
        }
    } else {
        FUZZ_CHECK(!error.empty(), "a refusal without a reason");
        FUZZ_CHECK(settings.DiamondCode.empty() && settings.QunDiamondCode.empty() &&
                       settings.MysteryCode.empty() && settings.headId.empty(),
                   "a refused file left codes behind");
    }
    FUZZ_CHECK(settings.keyValue == "kept", "the code reader touched the key");

    std::string key = "old";
    error.clear();
    if (goals::ParseDecryptKey(json, key, error)) {
        FUZZ_CHECK(key.size() == 32, "an accepted key that is not 32 bytes");
        for (char c : key)
            FUZZ_CHECK(c >= 0x20 && static_cast<unsigned char>(c) < 0x80,
                       "an accepted key that is not plain ASCII");
    } else {
        FUZZ_CHECK(!error.empty() && key.empty(), "a refused key left behind or unexplained");
    }
    return 0;
}
