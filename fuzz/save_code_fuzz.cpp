// The save-code reader: what a player pastes into the import field. The first
// byte picks how the rest is used:
//   0  the text as pasted (any bytes);
//   1  the text as a code's body, signed here with its own checksum so the
//      rows' reader is reached past the checksum;
//   2  rows of any keys and values, written as a code by the game's writer.
// Promises: a refused code says why; an accepted one reads back to the same
// rows when written again, and its preview is what its rows say; a code the
// game wrote reads back to exactly its rows, and the same code with any one
// byte changed is refused (never half imported).

#include <fuzzer/FuzzedDataProvider.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "frame/save_code.h"
#include "fuzz/fuzz_support.h"

namespace {

// Written here with OpenSSL directly, not with the reader's own helpers, so a
// fault shared by the writer and the reader cannot hide itself.
std::string Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < len; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::string Signed(const std::string& body) {
    const std::string part = savecode::kPrefix + Base64(body);
    return part + "-" + Sha256Hex(part);
}

savecode::Rows Sorted(savecode::Rows rows) {
    std::sort(rows.begin(), rows.end(),
              [](const savecode::Row& a, const savecode::Row& b) { return a.first < b.first; });
    return rows;
}

// What is promised of any answer of the reader.
void CheckAnswer(const savecode::DecodeResult& r) {
    if (!r.save) {
        FUZZ_CHECK(*savecode::RefusalText(r.refusal) != '\0', "a refusal without a sentence");
        return;
    }
    const savecode::Decoded& d = *r.save;
    FUZZ_CHECK(d.version >= 1 && d.version <= savecode::kFormatVersion, "a version out of range");
    FUZZ_CHECK(d.summary == savecode::Summarise(d.rows), "the preview is not what the rows say");
    std::set<std::string> keys;
    for (const savecode::Row& row : d.rows) {
        FUZZ_CHECK(!row.first.empty() && keys.insert(row.first).second, "an empty or twice key");
        if (const float* f = std::get_if<float>(&row.second))
            FUZZ_CHECK(!std::isnan(*f), "a NaN the store could never hold");
    }
    // Written again, the rows read back to themselves, and the code is then stable.
    const std::string again = savecode::Encode(d.rows);
    const savecode::DecodeResult back = savecode::Decode(again);
    FUZZ_CHECK(back.save && Sorted(back.save->rows) == Sorted(d.rows),
               "an accepted save does not read back when written again");
    FUZZ_CHECK(savecode::Encode(back.save->rows) == again, "writing a save again changed it");
}

savecode::Rows MakeRows(FuzzedDataProvider& in) {
    savecode::Rows rows;
    std::set<std::string> keys;
    while (in.remaining_bytes() > 0 && rows.size() < 24) {
        std::string key = in.ConsumeRandomLengthString(20);
        if (key.empty() || !keys.insert(key).second) continue;
        switch (in.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                rows.emplace_back(key, in.ConsumeIntegral<int>());
                break;
            case 1: {
                const float f = in.ConsumeFloatingPoint<float>();
                if (std::isnan(f)) continue;  // the store refuses NaN on write
                rows.emplace_back(key, f);
                break;
            }
            default:
                rows.emplace_back(key, in.ConsumeRandomLengthString(40));
                break;
        }
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            CheckAnswer(savecode::Decode(rest));
            break;
        case 1: {
            const savecode::DecodeResult r = savecode::Decode(Signed(rest));
            FUZZ_CHECK(r.save || r.refusal != savecode::Refusal::NotASave,
                       "a code with the prefix refused as no code at all");
            CheckAnswer(r);
            break;
        }
        default: {
            FuzzedDataProvider in(data + 1, size - 1);
            const size_t pick = in.ConsumeIntegral<uint16_t>();
            const uint8_t flip = in.ConsumeIntegralInRange<uint8_t>(1, 255);
            const savecode::Rows rows = MakeRows(in);
            const std::string code = savecode::Encode(rows);
            const savecode::DecodeResult r = savecode::Decode(code);
            FUZZ_CHECK(r.save && r.save->version == savecode::kFormatVersion &&
                           r.save->rows == Sorted(rows),
                       "a code the game wrote does not read back to its rows");
            CheckAnswer(r);
            std::string changed = code;
            changed[pick % changed.size()] ^= static_cast<char>(flip);
            FUZZ_CHECK(!savecode::Decode(changed).save, "a code changed by one byte was accepted");
            break;
        }
    }
    return 0;
}
