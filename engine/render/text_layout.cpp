/*
 * Turns text into line views in two stages: WrapLines cuts it at newlines, then WrapParagraph
 * lists the places a line may end and fills lines greedily from that list. DecodeUtf8 steps
 * through the bytes, and the character tests decide where a break is allowed. Widths come from the
 * caller's measure function. The output views point into the input text, so its storage must
 * outlive them.
 */
#include "engine/render/text_layout.h"

namespace eng::TextLayout {

// The lead byte gives the number of continuation bytes, and each of those adds six bits: E6 94 BB
// starts as 6, becomes 0x194, then 0x653B. The caller must pass i below s.size(), since s[i] is
// read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text advances one byte, so the bytes left are decoded
    // on their own and loops over i still finish.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||  // hangul jamo
           (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms
           (c >= 0xFF00 && c <= 0xFF60) ||  // fullwidth forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||  // fullwidth signs
           (c >= 0x20000 && c <= 0x3FFFD);  // extension ideographs
}

bool IsNoLineStart(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'》':
        case U'」':
        case U'』':
        case U'】':
        case U'〉':
        case U'”':
        case U'’':
        case U'…':
        case U'·':
        case U'～':
        case U'％':
        case U'〕':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
        case U']':
        case U'}':
        case U'%':
            return true;
        default:
            return false;
    }
}

bool IsNoLineEnd(char32_t c) {
    switch (c) {
        case U'（':
        case U'《':
        case U'「':
        case U'『':
        case U'【':
        case U'〈':
        case U'“':
        case U'‘':
        case U'〔':
        case U'(':
        case U'[':
        case U'{':
            return true;
        default:
            return false;
    }
}

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The sign or point counts as the start of the value, so "+20" and ".5" both stay with the wide
// character before them.
bool IsNumberStart(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'%' || c == U'.';
}

// A place a line may end: the line keeps [start, end), the next line
// starts at `next` (after the spaces of a wrap point).
struct Break {
    size_t end;
    size_t next;
};

void WrapParagraph(std::string_view p, float maxWidth, const MeasureFn& measure,
                   std::vector<std::string_view>& out) {
    // An empty paragraph still adds an empty view, which keeps blank lines in the result.
    if (maxWidth <= 0.f || p.empty() || measure(p) <= maxWidth) {
        out.push_back(p);
        return;
    }
    // Entries are in ascending order of end. "攻速+20" gives {3,3} and {9,9}: byte 6, before the
    // plus sign, is held back by valueOfWord.
    std::vector<Break> breaks;
    char32_t prev = 0;
    for (size_t i = 0; i < p.size();) {
        size_t at = i;
        char32_t c = DecodeUtf8(p, i);
        if (IsSpace(c)) {
            size_t runEnd = i;
            while (runEnd < p.size()) {
                size_t j = runEnd;
                if (!IsSpace(DecodeUtf8(p, j))) break;
                runEnd = j;
            }
            breaks.push_back({at, runEnd});
            i = runEnd;
            // Zero means no previous character, so no second break is added right after the
            // spaces; "ab  cd" gets just {2,4} there.
            prev = 0;
            continue;
        }
        // A stat keeps its value on its line: no break between 攻速 and +20.
        const bool valueOfWord = IsWide(prev) && !IsWide(c) && IsNumberStart(c);
        if (prev != 0 && (IsWide(prev) || IsWide(c)) && !IsNoLineStart(c) && !IsNoLineEnd(prev) &&
            !valueOfWord)
            breaks.push_back({at, at});
        prev = c;
    }
    // The end of the paragraph is a candidate too, so the last line comes out of the same search.
    breaks.push_back({p.size(), p.size()});

    size_t start = 0;
    size_t k = 0;
    while (start < p.size()) {
        int best = -1;
        for (size_t j = k; j < breaks.size(); ++j) {
            // Skips breaks that would make an empty line, such as one at leading spaces or one
            // already behind start after a word was cut.
            if (breaks[j].end <= start) continue;
            // Stopping here relies on width not shrinking as the run grows.
            if (measure(p.substr(start, breaks[j].end - start)) > maxWidth) break;
            best = static_cast<int>(j);
        }
        if (best >= 0) {
            out.push_back(p.substr(start, breaks[best].end - start));
            start = breaks[best].next;
            k = static_cast<size_t>(best) + 1;
            continue;
        }
        // Nothing fits up to the next break: cut this word between characters,
        // keeping at least one so the loop always advances.
        size_t end = start;
        DecodeUtf8(p, end);
        for (size_t next = end; next < p.size();) {
            DecodeUtf8(p, next);
            if (measure(p.substr(start, next - start)) > maxWidth) break;
            end = next;
        }
        out.push_back(p.substr(start, end - start));
        start = end;
    }
}

}  // namespace

void WrapLines(std::string_view text, float maxWidth, const MeasureFn& measure,
               std::vector<std::string_view>& out) {
    // Empty text gives one empty line, and a trailing newline gives an empty last line.
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        WrapParagraph(para, maxWidth, measure, out);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

}  // namespace eng::TextLayout
