// A gift code as a player types it: bytes become a run of typed chunks
// (anything an IME may send, malformed UTF-8 and control characters
// included), backspaces and Return presses on the user panel's text field,
// at the field's own character limit. After every event the field holds
// well-formed UTF-8 without control characters and within the limit; the
// text is then checked against the shipped code lists and handed to the
// decrypt tool, as the panel does.

#include <SDL_keycode.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/resources/text_resources.h"
#include "engine/ui/input_field.h"
#include "engine/ui/utf8.h"
#include "fuzz/fuzz_support.h"
#include "goals/decrypt.h"
#include "goals/redeem_codes.h"

namespace {
// The user panel's field limit.
constexpr int kFieldLimit = 512;

const goals::RedeemSettings& Shipped() {
    static const goals::RedeemSettings settings = [] {
        eng::Resources::SetDataRoot(IDLE_SOURCE_DIR "/data");
        return goals::LoadRedeemSettings();
    }();
    return settings;
}

void CheckField(const eng::InputField& field, int limit) {
    const std::string& text = field.text();
    FUZZ_CHECK(goals::IsValidUtf8(text), "the field holds malformed UTF-8");
    FUZZ_CHECK(eng::Utf8Length(text) <= static_cast<size_t>(limit), "the field is over its limit");
    for (char c : text)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                   "the field holds a control character");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    FUZZ_CHECK(!Shipped().DiamondCode.empty() && Shipped().keyValue.size() == 32,
               "the shipped code lists or key did not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using eng::Input::InputEvent;
    if (size == 0) return 0;
    // A small limit now and then, so cutting at the limit is reached often.
    const int limit = data[0] < 0x20 ? 1 + data[0] % 8 : kFieldLimit;
    eng::Scene scene("fuzz");
    auto* field = scene.CreateObject("valueDense")->AddComponent<eng::InputField>();
    field->SetCharacterLimit(limit);
    field->ActivateInputField();
    for (size_t i = 1; i < size;) {
        const uint8_t op = data[i++];
        if (op < 0x10) {
            field->HandleKeyEvent({InputEvent::KeyDown, {}, SDLK_BACKSPACE, {}});
        } else if (op < 0x14) {
            field->HandleKeyEvent({InputEvent::KeyDown, {}, SDLK_RETURN, {}});
            field->ActivateInputField();
        } else {
            const size_t n = std::min<size_t>(op % 24 + 1, size - i);
            std::string chunk(reinterpret_cast<const char*>(data) + i, n);
            i += n;
            field->HandleKeyEvent({InputEvent::Text, {}, 0, chunk});
        }
        CheckField(*field, limit);
    }
    const std::string code = field->text();
    const goals::RedeemSettings& s = Shipped();
    for (const auto* list : {&s.DiamondCode, &s.QunDiamondCode, &s.MysteryCode}) {
        const int at = goals::FindCode(*list, code);
        FUZZ_CHECK(at >= -1 && at < static_cast<int>(list->size()), "a position off the list");
        if (code.empty()) FUZZ_CHECK(at == -1, "an empty code matched");
    }
    if (auto plain = goals::ConductDecrypt(code, s.keyValue))
        FUZZ_CHECK(goals::IsValidUtf8(*plain), "decrypted text that is not UTF-8");
    return 0;
}
