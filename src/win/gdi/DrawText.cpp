// DrawText: text laid out in a rectangle, on one line or broken into lines at newlines and at
// spaces, aligned left, centred or right, with "&" marking the underlined mnemonic letter.
#include "win/gdi/Primitives.h"

#include <cstring>
#include <string>

namespace {

// The text as it is shown: prefixes removed, with the positions of the underlined letters.
struct Shown {
    std::string text;
    std::vector<bool> underlined;
};

Shown RemovePrefixes(const char* text, int count, bool prefixes) {
    Shown s;
    for (int i = 0; i < count; ++i) {
        char c = text[i];
        bool mark = false;
        if (prefixes && c == '&') {
            if (i + 1 >= count) break; // a lone "&" at the end shows nothing
            c = text[++i];
            mark = c != '&';
        }
        s.text.push_back(c);
        s.underlined.push_back(mark);
    }
    return s;
}

struct Line {
    size_t start; // in Shown::text
    size_t end;
};

// Splits at newlines (a carriage return before one is dropped), then, with word breaking,
// fills each line with as many words as fit in `width`; a word wider than the line stands on
// its own line. The spaces where a line is broken are not shown.
std::vector<Line> BreakLines(const std::string& text, bool singleLine, bool wordBreak,
                             int64_t width, const FontFace& face, const TabStops& tabs) {
    std::vector<Line> lines;
    auto measure = [&](size_t a, size_t b) {
        return MeasureTabbed(face, text.data() + a, static_cast<int>(b - a), 0, tabs);
    };
    size_t pos = 0;
    while (true) {
        size_t end = singleLine ? text.size() : text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        size_t paragraphEnd = end;
        if (!singleLine && end > pos && text[end - 1] == '\r') --end;
        if (!wordBreak || singleLine) {
            lines.push_back({pos, end});
        } else {
            size_t lineStart = pos, lineEnd = pos, i = pos;
            bool empty = true;
            while (i < end) {
                size_t wordStart = i;
                while (wordStart < end && text[wordStart] == ' ')
                    ++wordStart;
                size_t wordEnd = wordStart;
                while (wordEnd < end && text[wordEnd] != ' ')
                    ++wordEnd;
                if (wordStart == end) break; // trailing spaces
                if (!empty && measure(lineStart, wordEnd) > width) {
                    lines.push_back({lineStart, lineEnd});
                    lineStart = wordStart;
                }
                lineEnd = wordEnd;
                empty = false;
                i = wordEnd;
            }
            lines.push_back({lineStart, empty ? lineStart : lineEnd});
        }
        if (singleLine || paragraphEnd >= text.size()) break;
        pos = paragraphEnd + 1;
    }
    return lines;
}

} // namespace

int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || text == nullptr || rect == nullptr) return 0;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    // With DT_TABSTOP the high byte is the tab width, so the flags that live there are off.
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        tabChars = static_cast<int>((format >> 8) & 0xFFu);
        format &= 0xFFu;
    }
    const FontFace& face = *FontOf(*dc).face;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    PixelRect box = RectToSurface(*dc, rect->left, rect->top, rect->right, rect->bottom);
    TabStops tabs;
    tabs.expand = (format & DT_EXPANDTABS) != 0;
    tabs.spacing = int64_t{tabChars > 0 ? tabChars : 1} * face.width;

    Shown shown = RemovePrefixes(text, count, (format & DT_NOPREFIX) == 0);
    std::vector<Line> lines = BreakLines(shown.text, singleLine, (format & DT_WORDBREAK) != 0,
                                         box.right - box.left, face, tabs);
    const int64_t lineHeight = face.height;
    const int64_t totalHeight = lineHeight * static_cast<int64_t>(lines.size());

    if (format & DT_CALCRECT) {
        int64_t widest = 0;
        for (const Line& l : lines) {
            int64_t w = MeasureTabbed(face, shown.text.data() + l.start,
                                      static_cast<int>(l.end - l.start), 0, tabs);
            if (w > widest) widest = w;
        }
        rect->right = static_cast<int16_t>(Clamp16(rect->left + LengthToLogicalX(*dc, widest)));
        rect->bottom =
            static_cast<int16_t>(Clamp16(rect->top + LengthToLogicalY(*dc, totalHeight)));
        return Clamp16(LengthToLogicalY(*dc, totalHeight));
    }

    int64_t y = box.top;
    if (singleLine && (format & DT_VCENTER))
        y = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = box.bottom - lineHeight;
    const PixelRect everything{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
    const PixelRect clip = (format & DT_NOCLIP) ? everything : box;
    const bool opaque = dc->a.bkMode == OPAQUE;
    for (const Line& l : lines) {
        const char* run = shown.text.data() + l.start;
        int n = static_cast<int>(l.end - l.start);
        tabs.origin = 0; // tabs count from the line's start, wherever it is drawn
        int64_t w = MeasureTabbed(face, run, n, 0, tabs);
        int64_t x = box.left;
        if (format & DT_CENTER)
            x = box.left + (box.right - box.left - w) / 2;
        else if (format & DT_RIGHT)
            x = box.right - w;
        tabs.origin = x;
        DrawTabbed(*dc, x, y, run, n, opaque, clip, tabs);
        for (size_t i = l.start; i < l.end; ++i)
            if (shown.underlined[i])
                UnderlineCell(*dc,
                              x + MeasureTabbed(face, run, static_cast<int>(i - l.start), x, tabs),
                              y, clip);
        y += lineHeight;
    }
    return Clamp16(LengthToLogicalY(*dc, totalHeight));
}
