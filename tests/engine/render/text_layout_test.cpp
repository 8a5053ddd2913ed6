// Line breaking and the headless text size estimate: Latin words stay whole,
// CJK breaks between characters, punctuation keeps to its side.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/text_layout.h"

using namespace eng;

namespace {

// One unit per narrow character, two per wide one: easy widths to reason about.
float Units(std::string_view s) {
    float w = 0.f;
    // There is no step in the loop header because DecodeUtf8 moves i itself. The loop ends because
    // even a bad byte moves it on.
    for (size_t i = 0; i < s.size();)
        w += TextLayout::IsWide(TextLayout::DecodeUtf8(s, i)) ? 2.f : 1.f;
    return w;
}

// WrapLines fills views, not strings, so the lines are copied into strings of their own for
// comparing with the expected lists.
std::vector<std::string> Wrap(const std::string& text, float width) {
    std::vector<std::string_view> views;
    TextLayout::WrapLines(text, width, Units, views);
    return {views.begin(), views.end()};
}

struct WrapCase {
    const char* name;
    std::string text;
    // In the units of Units above; 0 means no limit, so only newlines break.
    float width;
    std::vector<std::string> lines;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksWhereTheLanguageAllows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Wrap(c.text, c.width), c.lines);
}

// Widths count 2 for a wide character. At width 4, "你好" would fit, but the comma may not start a
// line, so "好" moves down with it: "你", "好，", "世界". "Lv.10 攻" is 5 + 1 + 2 = 8 and just fits.
// "速+20" is 2 + 3 = 5 and stays together. When even one character is too wide, it still gets a
// line, so wrapping always moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"NoWidthKeepsTheLine", "hello world", 0.f, {"hello world"}},
                      WrapCase{"WordsWrapAtSpaces", "hello world", 7.f, {"hello", "world"}},
                      WrapCase{"SpacesAtTheBreakAreDropped", "ab   cd", 3.f, {"ab", "cd"}},
                      WrapCase{"NewlinesAlwaysBreak", "a\n\nb", 0.f, {"a", "", "b"}},
                      WrapCase{"CarriageReturnsAreDropped", "a\r\nb", 10.f, {"a", "b"}},
                      WrapCase{"CjkBreaksBetweenAnyCharacters", "你好世界", 4.f, {"你好", "世界"}},
                      WrapCase{"CommaNeverStartsALine", "你好，世界", 4.f, {"你", "好，", "世界"}},
                      WrapCase{
                          "BracketsStayWithTheirText", "（注意）好", 4.f, {"（注", "意）", "好"}},
                      WrapCase{"MixedLatinAndCjk", "Lv.10 攻击力", 8.f, {"Lv.10 攻", "击力"}},
                      WrapCase{"AValueStaysWithItsWord", "攻速+20", 5.f, {"攻", "速+20"}},
                      WrapCase{"OverlongWordIsCut", "abcdefgh", 3.f, {"abc", "def", "gh"}},
                      WrapCase{"NarrowerThanOneGlyphStillAdvances", "你好", 1.f, {"你", "好"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, BadBytesDecodeAsReplacementAndAdvance) {
    // Split into two literals because a hex escape takes every hex digit that follows: "\xffa"
    // would be read as a single escape.
    std::string s =
        "\xff"
        "a\xe4\xbd";  // stray byte, 'a', truncated 3-byte sequence
    size_t i = 0;
    EXPECT_EQ(TextLayout::DecodeUtf8(s, i), U'\uFFFD');
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(TextLayout::DecodeUtf8(s, i), U'a');
    EXPECT_EQ(TextLayout::DecodeUtf8(s, i), U'\uFFFD');
    // Only the first byte of the cut-off sequence is consumed; the one after it is left for the
    // next call.
    EXPECT_EQ(i, 3u);
    std::string ni = "你";
    i = 0;
    EXPECT_EQ(TextLayout::DecodeUtf8(ni, i), U'你');
    EXPECT_EQ(i, 3u);
}

struct SizeCase {
    const char* name;
    std::string text;
    TextStyle style;
    // The width handed to MeasureText, with 0 for none; style.wrap decides whether it is used at
    // all.
    float wrap;
    Vec2 size;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

TextStyle Style(float size, bool outline = false, float lineSpacing = 1.f, bool wrap = true) {
    TextStyle s;
    s.fontSizePx = size;
    s.outline = outline;
    // Set even without an outline; it adds to the size only when outline is true.
    s.outlinePx = 2.f;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    return s;
}

class ApproxSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ApproxSizeTest, CjkSquaresAndHalfSquares) {
    const SizeCase& c = GetParam();
    RecordingPainter p;
    EXPECT_EQ(p.MeasureText(c.text, c.style, c.wrap), c.size);
}

// At size 20 a CJK character is 20 wide and a Latin one 10, so "你好ab" is 60. A 2 pixel outline on
// both sides makes it 64 x 24. At width 50, "ab" stays whole and moves down, leaving 40 as the
// widest line; the height is 20 * 1.5 for the line step plus 20, so 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApproxSizeTest,
    ::testing::Values(
        SizeCase{"OneLine", "你好ab", Style(20), 0.f, {60, 20}},
        SizeCase{"OutlineOnEverySide", "你好ab", Style(20, true), 0.f, {64, 24}},
        SizeCase{"WrappedWithLineSpacing", "你好ab", Style(20, false, 1.5f), 50.f, {40, 50}},
        SizeCase{"WrapOffIgnoresTheWidth", "你好ab", Style(20, false, 1.f, false), 50.f, {60, 20}},
        SizeCase{"Empty", "", Style(20), 0.f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
