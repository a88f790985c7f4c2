// The line reader (line ends, long lines) and the label matcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ElementReader.h"
#include "support/TempFiles.h"

namespace {

// Checks how text is cut into lines, from a file and from memory, and how a label is found at the
// start of a line. This helper reads a whole text through a temporary file with a buffer of the
// given size until the reader returns null, and keeps each line as a C string. Its result is
// compared with written-out lines in the first tests, and later serves as the reference for the
// reader that works in memory.
std::vector<std::string> ReadAll(const std::string& content, int size) {
    TextFile text(content);
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(size));
    while (ReadTextLine(buffer.data(), size, text.file) != nullptr)
        lines.emplace_back(buffer.data());
    return lines;
}

// The CR before an LF is dropped and the LF kept, so an empty line reads as "\n" and only a last
// line without an end lacks it.
TEST(ReadTextLine, CrLfAndLfFilesGiveTheSameLines) {
    const std::vector<std::string> expected = {"Satellite: AO-10\n", "\n", "x\n", "last"};
    EXPECT_EQ(ReadAll("Satellite: AO-10\r\n\r\nx\r\nlast", 100), expected);
    EXPECT_EQ(ReadAll("Satellite: AO-10\n\nx\nlast", 100), expected);
    EXPECT_EQ(ReadAll("Satellite: AO-10\r\n\nx\r\nlast", 100), expected) << "mixed line ends";
}

// Only a CR directly before an LF belongs to the line end; one inside a line, or last in the file,
// is text.
TEST(ReadTextLine, CarriageReturnsElsewhereStay) {
    const std::vector<std::string> expected = {"a\rb\n", "c\r"};
    EXPECT_EQ(ReadAll("a\rb\r\nc\r", 100), expected);
}

TEST(ReadTextLine, LongLineIsSplitWithoutLosingACharacter) {
    std::string line150;
    // Runs through 90 printable characters from '!' to 'z', so neighbours differ and a lost or
    // doubled character at the split shows.
    for (int i = 0; i < 150; ++i)
        line150 += static_cast<char>('!' + i % 90);
    for (const char* end : {"\r\n", "\n"}) {
        // A buffer of 100 holds 99 characters and the closing zero, so the 150 come as 99 and 51,
        // the second piece with the LF.
        std::vector<std::string> lines = ReadAll(line150 + end + "next" + end, 100);
        ASSERT_EQ(lines.size(), 3u) << "line end " << (end[0] == '\r' ? "CR LF" : "LF");
        EXPECT_EQ(lines[0], line150.substr(0, 99));
        EXPECT_EQ(lines[1], line150.substr(99) + "\n") << "the 100th character is kept";
        EXPECT_EQ(lines[2], "next\n");
    }
}

TEST(ReadTextLine, LineThatFillsTheBufferLeavesItsEndAsAnEmptyLine) {
    std::string line99(99, 'a');
    const std::vector<std::string> expected = {line99, "\n"};
    EXPECT_EQ(ReadAll(line99 + "\r\n", 100), expected);
    EXPECT_EQ(ReadAll(line99 + "\n", 100), expected);
    // 98 characters and the LF just fit. The CR takes no room, though the line has 100 bytes in
    // the file.
    EXPECT_EQ(ReadAll(std::string(98, 'a') + "\r\n", 100),
              std::vector<std::string>{std::string(98, 'a') + "\n"});
}

TEST(ReadTextLine, RefusesWhatItCannotRead) {
    char buffer[8];
    TextFile empty("");
    EXPECT_EQ(ReadTextLine(buffer, sizeof buffer, empty.file), nullptr);
    // The same file serves all the calls below: the refused ones must consume nothing, as the last
    // read still expects the "a".
    TextFile some("abc\n");
    EXPECT_EQ(ReadTextLine(buffer, 1, some.file), nullptr) << "no room for a character";
    EXPECT_EQ(ReadTextLine(buffer, 0, some.file), nullptr);
    EXPECT_EQ(ReadTextLine(nullptr, 8, some.file), nullptr);
    EXPECT_EQ(ReadTextLine(buffer, 8, nullptr), nullptr);
    ASSERT_NE(ReadTextLine(buffer, 2, some.file), nullptr);
    EXPECT_STREQ(buffer, "a") << "a buffer of 2 still moves on a character at a time";
}

// One case of the label table. A match ends just past the label's last character, so "Satellite:"
// in "Satellite: AO-10" gives 10, where the value's text begins.
struct LabelRow {
    const char* label;
    const char* line;
    int matchEnd; // offset of the position returned, -1 for no match
    const char* why;
};

// A text in memory gives the lines a file of it gives, for every buffer size and every kind of
// line end, long line and last line.
TEST(ReadTextLineAt, GivesTheLinesOfTheSameTextInAFile) {
    const std::string longLine(130, 'x'); // beyond the reader's look-ahead, without an LF in it
    // The explicit length of the text with a NUL keeps what follows that NUL, where a plain
    // literal would end.
    const std::string texts[] = {
        "",
        "Satellite: AO-10\r\n\r\nx\r\nlast",
        "a\rb\r\nc\r",
        "only\n",
        std::string(98, 'y') + "\r\n" + std::string(99, 'z') + "\r\nnext\n",
        longLine + "\r\n" + longLine,
        std::string("with\0nul\r\nafter\n", 17),
        "\r\n\n\r\r\n",
    };
    for (const std::string& text : texts) {
        // 99 and 100 lie on either side of the lines of 98 and 99 characters: 98 fill a buffer of
        // 99 but leave room for the LF in one of 100. At 200 even the line of 130 comes whole.
        for (const int size : {2, 3, 8, 99, 100, 200}) {
            std::vector<std::string> fromMemory;
            std::vector<char> buffer(static_cast<size_t>(size));
            // Carries the place in the text from one call to the next, so it is set once for each
            // text and size.
            size_t position = 0;
            while (ReadTextLineAt(buffer.data(), size, text.data(), text.size(), &position) !=
                   nullptr)
                fromMemory.emplace_back(buffer.data());
            EXPECT_EQ(fromMemory, ReadAll(text, size)) << "size " << size << " of " << text;
            // The null that ended the loop must mean the end of the text, not a refusal halfway.
            EXPECT_EQ(position, text.size());
        }
    }
    size_t position = 0;
    char line[8];
    // A buffer with no room for a character is refused, and the position stays put.
    EXPECT_EQ(ReadTextLineAt(line, 1, "abc", 3, &position), nullptr);
    EXPECT_EQ(position, 0u);
}

TEST(MatchLabel, MatchesAsTheReadersNeed) {
    // The literal with bytes above 127 is in two parts because a hex escape takes every hex digit
    // after it, and the "de" would be read as part of it.
    const LabelRow rows[] = {
        {"Satellite:", "Satellite: AO-10", 10, "exact"},
        {"Satellite:", "SATELLITE: AO-10", 10, "capitals"},
        {"Satellite:", "  S a t e l l i t e :AO", 21, "blanks before and between letters"},
        {"Satellite:", "\tSatellite :x", 12, "a tab before, a blank before the colon"},
        {"Epoch Time:", "EPOCHTIME:89123.5", 10, "without its blank"},
        {"RA of Node:", "RA of node: 10.5", 11, "mixed case"},
        {"Mode:", "Mod: B", -1, "a letter missing"},
        {"Mode:", "Mode B", -1, "no colon"},
        {"Mode:", "xMode: B", -1, "anchored at the start of the line"},
        {"Mode:", "Mo", -1, "the line ends first"},
        {"Mode:",
         "Mo\xC3\xA9"
         "de:",
         7, "bytes 128 and above are passed over like blanks"},
        {"", "anything", 0, "an empty label matches at the start"},
    };
    for (const LabelRow& row : rows) {
        const char* at = MatchLabel(row.label, row.line);
        // Tested as below zero because offset 0 is a match, the one an empty label gives.
        if (row.matchEnd < 0) {
            EXPECT_EQ(at, nullptr) << row.why;
        } else {
            EXPECT_EQ(at, row.line + row.matchEnd) << row.why;
        }
    }
}

} // namespace
