// Text fields: focus and the IME request, UTF-8 typing with whole-character
// backspace and limits, ending the edit, the caret; the UTF-8 helpers.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using namespace eng;
using namespace uitest;

namespace {

/// Keeps text and image calls; every glyph measures 10 x 20 pixels.
class FixedPainter : public Painter {
public:
    Vec2 OutputSize() const override { return {1334, 750}; }
    // Does nothing, so recorded images stay until the caller empties the list.
    void Clear(Color) override {}
    void DrawImage(const ImageDraw& d) override { images.push_back(d); }
    void DrawText(const std::string& s, const Rect&, const TextStyle&) override {
        texts.push_back(s);
    }
    // Width goes by characters, not bytes: "你好" takes six bytes but measures 20 pixels. This makes
    // caret positions easy to compute.
    Vec2 MeasureText(const std::string& s, const TextStyle&, float) override {
        return {10.f * static_cast<float>(Utf8Length(s)), 20.f};
    }
    std::vector<ImageDraw> images;
    std::vector<std::string> texts;
};

class UiInputFieldTest : public UiTest {
protected:
    // The base set-up runs first because the boxes are built on its scene and canvas. The
    // listeners log each change and each end of editing, so tests can check how often they fire as
    // well as the final text.
    void SetUp() override {
        UiTest::SetUp();
        fieldGo = Box("name", {100, 100, 400, 60});
        fieldGo->AddComponent<Image>();
        GameObject* textGo = Box("text", {10, 0, 380, 60}, fieldGo->transform());
        shown = textGo->AddComponent<Text>();
        shown->alignment = TextAnchor::MiddleLeft;
        GameObject* hintGo = Box("hint", {10, 0, 380, 60}, fieldGo->transform());
        hint = hintGo->AddComponent<Text>();
        hint->text = "请输入名字";
        field = fieldGo->AddComponent<InputField>();
        field->SetTextComponent(shown);
        field->SetPlaceholder(hint);
        field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    void Focus() { Tap(At(fieldGo)); }

    GameObject* fieldGo = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> values, ends;
};

}  // namespace

TEST_F(UiInputFieldTest, ClickFocusesAndAsksForTextInputClickElsewhereEndsEditing) {
    EXPECT_TRUE(hint->enabled());
    Frame({Typed("x")});
    EXPECT_EQ(field->text(), "") << "an unfocused field ignores typing";

    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputWanted());
    EXPECT_FALSE(hint->enabled());
    Rect area = Input::textInputAreaPx();
    EXPECT_NEAR(area.x, 100, 0.01f);
    // The y is the field's upper edge, 100 + 60 = 160 units, measured down from the output height
    // of 750.
    EXPECT_NEAR(area.y, 750 - 160, 0.01f);

    Frame({Typed("ab")});
    // The point lies outside the field, which spans x 100 to 500 and y 100 to 160.
    Tap(canvas->CanvasToScreenPx({900, 600}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputWanted());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    Frame({Typed("c")});
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(UiInputFieldTest, TypesChineseAndBackspaceRemovesOneWholeCharacter) {
    Focus();
    // The IME commits whole words or single characters.
    Frame({Typed("你好"), Typed("世"), Typed("界")});
    EXPECT_EQ(field->text(), "你好世界");
    EXPECT_EQ(shown->text, "你好世界");
    Frame({KeyDown(SDLK_BACKSPACE), KeyUp(SDLK_BACKSPACE)});
    EXPECT_EQ(field->text(), "你好世");
    // Held backspace: the repeats arrive as more downs, each removes one.
    Frame({KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field->text(), "你");
    // Only one character is left for two downs. The second finds the text empty and reports no
    // change, which is why the log below ends with a single empty string.
    Frame({KeyUp(SDLK_BACKSPACE), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(values,
              (std::vector<std::string>{"你好", "你好世", "你好世界", "你好世", "你好", "你", ""}));
}

TEST_F(UiInputFieldTest, EventsOfOneFrameApplyInOrder) {
    Focus();
    // Step by step: "ab" loses its b, "c" is added to give "ac", and Return ends the edit before
    // "d" arrives.
    Frame({Typed("ab"), KeyDown(SDLK_BACKSPACE), Typed("c\n\t"), KeyDown(SDLK_RETURN), Typed("d")});
    EXPECT_EQ(field->text(), "ac")
        << "control characters are dropped, text after Return is not typed";
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ac"}));
}

TEST_F(UiInputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(3);
    Focus();
    Frame({Typed("你好世界")});
    EXPECT_EQ(field->text(), "你好世");
    Frame({Typed("a")});
    EXPECT_EQ(field->text(), "你好世");
    // The backspace makes room for one character, so of "ab" only the "a" fits.
    Frame({KeyDown(SDLK_BACKSPACE), Typed("ab")});
    EXPECT_EQ(field->text(), "你好a");

    // Lowering the limit cuts the existing text at once, and SetText below obeys the same limit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "你好");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(UiInputFieldTest, CaretBlinksAfterTheTextWhileFocused) {
    Focus();
    Frame({Typed("你好")});
    FixedPainter p;
    // Draws afresh and picks out the caret by its width of at most 2 pixels. The returned pointer
    // refers into p.images, so it is valid only until the next call.
    auto caretAt = [&]() -> const ImageDraw* {
        p.images.clear();
        canvas->Draw(p);
        for (const ImageDraw& d : p.images)
            if (d.dstPx.w <= 2.f) return &d;
        return nullptr;
    };
    const ImageDraw* c = caretAt();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->dstPx.x, 110 + 20, 0.01f);  // text box left + two glyphs
    // Half a period later it is off, then on again; typing relights it.
    for (int i = 0; i < 32; ++i) Frame();
    EXPECT_EQ(caretAt(), nullptr);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NE(caretAt(), nullptr);
    // The caret has to be in its dark phase here, otherwise the check after typing would pass
    // without any relighting.
    for (int i = 0; i < 35; ++i) Frame();
    ASSERT_EQ(caretAt(), nullptr);
    Frame({Typed("a")});
    EXPECT_NE(caretAt(), nullptr);

    // Typing has just relit the caret, so its absence now comes from the lost focus and not from
    // the blink.
    Frame({KeyDown(SDLK_RETURN)});
    EXPECT_EQ(caretAt(), nullptr);
}

TEST_F(UiInputFieldTest, LosingItsObjectOrInteractabilityEndsEditing) {
    Focus();
    field->SetInteractable(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputWanted());
    // The field must accept presses again before the next tap can focus it.
    field->SetInteractable(true);
    Focus();
    fieldGo->SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputWanted());
    // Both ways of losing focus report an end of editing, even though nothing was typed.
    EXPECT_EQ(ends.size(), 2u);
}

TEST(UiUtf8, CountsCutsAndDeletesWholeCodePoints) {
    EXPECT_EQ(Utf8Length("你好世界"), 4u);
    // One, three and four bytes in UTF-8: eight bytes, but three code points.
    EXPECT_EQ(Utf8Length("a你😀"), 3u);
    EXPECT_EQ(Utf8Prefix("你好世界", 2), "你好");
    // Asking for more characters than there are returns the whole string.
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
    struct Case {
        std::string in;
        int pops;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"你好世界", 1, "你好世"}, {"a😀", 1, "a"}, {"a", 1, ""}, {"", 1, ""},
        {"a\x80", 1, "a"},        // a stray continuation byte goes alone
        {"\xE4\xBD", 1, "\xE4"},  // so does the tail of a cut sequence
        {"\xE4\xBD", 2, ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        // Each pop acts on what the last one left, so the cut two-byte sequence needs two pops to
        // become empty.
        for (int i = 0; i < c.pops; ++i) Utf8PopBack(s);
        EXPECT_EQ(s, c.want) << c.in << " x" << c.pops;
    }
    // 0xFF never occurs in UTF-8 and 0xC0 0xAF is an overlong form, so these bytes are dropped, as
    // are the line breaks and the delete character.
    EXPECT_EQ(Utf8CleanTyped("a\xFF\xC0\xAF好\r\n\x7F!"), "a好!");
}
