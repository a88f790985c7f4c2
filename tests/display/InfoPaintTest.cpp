// One paint of the info window, pixel for pixel: the texts at their columns and rows in the
// text font, the elevation in red while the satellite is above the horizon.
#include "TrackerFixture.h"

#include <cstring>
#include <vector>

#include "display/InfoText.h"
#include "display/SatWindow.h"
#include "model/Observer.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// Draws what the info window should show into a colour bitmap of its size and returns the
// pixels, 0x00RRGGBB; `sunlight` is the word after the mode ("" for none).
std::vector<uint32_t> ExpectedInfoPixels(const InfoTexts& texts, bool visible, int width,
                                         int height, const char* sunlight = "") {
    const HDC windowDC = GetDC(app.infoWindow);
    const HDC dc = CreateCompatibleDC(windowDC);
    // The bitmap is made from the window's DC, not from `dc`: a new memory DC holds a one-pixel
    // monochrome bitmap, so one compatible with it would have no colours and the red elevation
    // would be lost.
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDC, width, height);
    ReleaseDC(app.infoWindow, windowDC);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // A new bitmap's contents are undefined, and the transparent text mode below paints no
    // background, so the white has to be laid down first.
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, app.textFont);
    // One column is as wide as the font's widest character and one row is the text height plus the
    // leading, so column 18 of row 2 starts at pixel (18 * c, 2 * l).
    const int c = app.systemMetrics.tmMaxCharWidth;
    const int l = app.systemMetrics.tmHeight + app.systemMetrics.tmExternalLeading;
    auto draw = [&](int column, int row, const char* text, COLORREF colour) {
        SetTextColor(dc, colour);
        TextOut(dc, column * c, row * l, text, static_cast<int>(std::strlen(text)));
    };
    const COLORREF black = RGB(0, 0, 0);
    draw(1, 1, texts.date, black);
    draw(1, 2, texts.time, black);
    draw(1, 0, texts.name, black);
    draw(18, 0, texts.longitude, black);
    draw(18, 1, texts.latitude, black);
    draw(18, 2, texts.height, black);
    draw(32, 0, texts.azimuth, black);
    draw(32, 1, texts.elevation, visible ? RGB(255, 0, 0) : black);
    draw(32, 2, texts.phase, black);
    draw(46, 0, texts.mode, black);
    // The word stands one blank after the mode: with "Mode: B (16-150)", 16 characters, it starts
    // at column 46 + 16 + 1 = 63. With an empty mode it starts at column 47.
    if (sunlight[0] != '\0')
        draw(46 + static_cast<int>(std::strlen(texts.mode)) + 1, 0, sunlight, black);
    draw(46, 1, texts.radioLine1, black);
    draw(46, 2, texts.radioLine2, black);
    // Four bytes are read for each pixel, which relies on the window's bitmap format having 32
    // bits per pixel.
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    GetBitmapBits(bitmap, static_cast<LONG>(pixels.size() * 4), pixels.data());
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in
    // before the two deletions.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The top byte of a 32-bit GDI pixel is no part of the colour. It is cleared here, and the
    // tests mask the window's pixels the same way before comparing.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// The strip's word for the sunlight of the satellite of `icon`.
const char* SunlightOf(HWND icon) {
    // Sunlit is tested first and wins if both bits are set. With neither bit set the result is "",
    // which ExpectedInfoPixels takes as no word to draw.
    const uint16_t flags = SatFlags(icon);
    if ((flags & SAT_SUNLIT) != 0) return "Sunlit";
    if ((flags & SAT_ECLIPSED) != 0) return "Eclipse";
    return "";
}

} // namespace

TEST_F(TrackerTest, InfoStripShowsTheSelectedSatelliteTextsAtTheirPlaces) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    // The expected picture has its columns fixed at 1, 18, 32 and 46, so the window must be wide
    // enough for the strip not to move them.
    clientWidth = 900;
    ASSERT_TRUE(Start());
    const HWND alpha = Sat("ALPHA");
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "above the horizon" : "below the horizon");
        // The bit is forced both ways, so both elevation colours are tested wherever ALPHA really
        // is. It is written before the selection and the pump, so that the paint they lead to sees
        // it.
        SetWindowWord(alpha, kSatFlagsWord,
                      visible ? (SatFlags(alpha) | SAT_VISIBLE) : (SatFlags(alpha) & ~SAT_VISIBLE));
        SelectSat(alpha);
        Pump();

        SatRecord copy = *SatRecordOf(SatIdOf(alpha));
        InfoTexts texts;
        // The expected texts come from the program's own formatter, clock and receive frequency,
        // so this test judges places and colours, not wording.
        FormatInfoTexts(&texts, &programClock.brokenDown, &copy, receiveFrequency);
        EXPECT_EQ(texts.radio, InfoRadio::mode) << "ALPHA's FM mode covers every phase";

        const Surface info = WindowSurfaceCopy(app.infoWindow, true);
        const std::vector<uint32_t> expected =
            ExpectedInfoPixels(texts, visible, info.width, info.height, SunlightOf(alpha));
        // Mismatches are counted and checked once, so a bad paint gives one failure with a number
        // instead of one for each pixel.
        int wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if ((info.pixels[i] & 0xFFFFFF) != expected[i]) ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels that differ from the expected paint";
    }
}

TEST_F(TrackerTest, InfoStripAfterAStepShowsOnlyTheNewValues) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    clientWidth = 900;
    ASSERT_TRUE(Start());
    const HWND alpha = Sat("ALPHA");
    SelectSat(alpha);
    Pump();
    // Real time and automatic stepping are switched off so that the single step below is what
    // moves the clock; the exact time expected afterwards depends on it.
    app.realTime = 0;
    shellState.automatic = 0;
    // Only the minutes are set here. The 5 seconds in the expected 00:17:05 come from the step
    // seconds, which this test leaves alone.
    app.stepMinutes = 17;
    // The command is only queued here and runs in the Pump that follows, so the record and clock
    // must be read after that.
    PostMessage(app.mainWindow, WM_COMMAND, IDM_STEP, 0);
    Pump();

    SatRecord copy = *SatRecordOf(SatIdOf(alpha));
    InfoTexts texts;
    FormatInfoTexts(&texts, &programClock.brokenDown, &copy, receiveFrequency);
    EXPECT_STREQ(texts.time, "GMT:  00:17:05") << "one step of 17 min 5 s";
    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    // The expected picture starts from white, so any pixel left over from a longer or different
    // old text counts as wrong.
    const std::vector<uint32_t> expected = ExpectedInfoPixels(
        texts, (SatFlags(alpha) & SAT_VISIBLE) != 0, info.width, info.height, SunlightOf(alpha));
    int wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        if ((info.pixels[i] & 0xFFFFFF) != expected[i]) ++wrong;
    EXPECT_EQ(wrong, 0) << "no trace of the values before the step";
}

TEST_F(TrackerTest, InfoStripWithoutSelectionShowsOnlyTheClock) {
    ASSERT_TRUE(Start());
    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    InfoTexts texts;
    FormatInfoTexts(&texts, &programClock.brokenDown, nullptr, receiveFrequency);
    // A text that begins with NUL has length 0, so the expected picture gets nothing at its place.
    texts.name[0] = texts.longitude[0] = texts.latitude[0] = texts.height[0] = '\0';
    texts.azimuth[0] = texts.elevation[0] = texts.phase[0] = '\0';
    const std::vector<uint32_t> expected =
        ExpectedInfoPixels(texts, false, info.width, info.height);
    int wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        if ((info.pixels[i] & 0xFFFFFF) != expected[i]) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// At 500 pixels the usual fourth column would run off the edge: the columns move so that every
// text is whole, with all the ink it has in a wide window, and the downlink ends inside.
TEST_F(TrackerTest, InfoStripAt500PixelsCutsNoText) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    clientWidth = 500;
    ASSERT_TRUE(Start());
    const HWND alpha = Sat("ALPHA");
    SelectSat(alpha);
    Pump();
    SatRecord copy = *SatRecordOf(SatIdOf(alpha));
    InfoTexts texts;
    FormatInfoTexts(&texts, &programClock.brokenDown, &copy, receiveFrequency);
    const int c = app.systemMetrics.tmMaxCharWidth;
    // 500 / c is the number of whole columns in the window. If c is 8, that is 62, and a
    // 17-character downlink starting at column 46 would need 63.
    ASSERT_GT(46 + static_cast<int>(std::strlen(texts.radioLine2)), 500 / c)
        << "the usual places would cut the downlink";

    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    ASSERT_EQ(info.width, 500);
    const bool visible = (SatFlags(alpha) & SAT_VISIBLE) != 0;
    // The reference keeps the usual places, so it is drawn 900 pixels wide to hold them. It has no
    // sunlight word, so the ink can match only if the narrow strip shows none beside the mode.
    const std::vector<uint32_t> wide = ExpectedInfoPixels(texts, visible, 900, info.height);
    // Counts the non-white pixels at x >= `from`. The pixels lie row by row, so i % width is x: in
    // a 900-pixel row, index 1400 is x = 500 of row 1. Moving a text whole keeps its count, while
    // cutting it lowers the count, so pictures with different columns can be compared.
    auto ink = [](const std::vector<uint32_t>& pixels, size_t width, size_t from) {
        int count = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (i % width >= from && (pixels[i] & 0xFFFFFF) != 0xFFFFFF) ++count;
        return count;
    };
    EXPECT_EQ(ink(info.pixels, 500, 0), ink(wide, 900, 0))
        << "every text has all its ink inside the window";
    // Shows that the case is a real one: drawn at the usual places, some ink does fall beyond the
    // narrow window's edge.
    EXPECT_GT(ink(wide, 900, 500), 0) << "the usual places pass the edge at 500";
}

// The selected satellite's sunlight after the mode on its row: "Sunlit" and, once ALPHA's low
// orbit has taken it into the Earth's shadow, "Eclipse".
TEST_F(TrackerTest, InfoStripSaysSunlitOrEclipseAfterTheMode) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    clientWidth = 900;
    ASSERT_TRUE(Start());
    const HWND alpha = Sat("ALPHA");
    SelectSat(alpha);
    Pump();
    app.realTime = 0;
    shellState.automatic = 0;
    app.stepMinutes = 1;
    app.stepSeconds = 0;
    for (const char* word : {"Sunlit", "Eclipse"}) {
        SCOPED_TRACE(word);
        // Steps minute by minute until the word appears, for at most 1440 steps, one day. If it
        // already applies, no step is taken. The clock is not set back between words, so the
        // search for "Eclipse" goes on from the sunlit minute.
        for (int minute = 0; minute < 24 * 60 && std::strcmp(SunlightOf(alpha), word) != 0;
             ++minute)
            Choose(IDM_STEP);
        // The loop also ends when the day runs out, so this stops the test before a picture is
        // compared for the wrong state.
        ASSERT_STREQ(SunlightOf(alpha), word);
        SatRecord copy = *SatRecordOf(SatIdOf(alpha));
        InfoTexts texts;
        FormatInfoTexts(&texts, &programClock.brokenDown, &copy, receiveFrequency);
        const Surface info = WindowSurfaceCopy(app.infoWindow, true);
        const bool visible = (SatFlags(alpha) & SAT_VISIBLE) != 0;
        const std::vector<uint32_t> expected =
            ExpectedInfoPixels(texts, visible, info.width, info.height, word);
        int wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if ((info.pixels[i] & 0xFFFFFF) != expected[i]) ++wrong;
        EXPECT_EQ(wrong, 0) << "the word in its place, nothing else changed";
    }
}

// A satellite without modes has the fourth column's first row to itself: at 500 pixels the
// word is there, whole, with every other text.
TEST_F(TrackerTest, InfoStripAt500PixelsHasRoomForTheWordWithoutAMode) {
    profile = "[PELIK]\nSatDefault=ALPHA;\n";
    // With no modes the mode text is empty and the radio lines show the receive frequency, which
    // the check on `texts.radio` below confirms.
    modes = "";
    clientWidth = 500;
    ASSERT_TRUE(Start());
    const HWND alpha = Sat("ALPHA");
    SelectSat(alpha);
    Pump();
    const char* word = SunlightOf(alpha);
    // Without a word the ink comparison would prove nothing about the room for it, so the test
    // needs ALPHA sunlit or eclipsed at the start.
    ASSERT_NE(word[0], '\0');
    SatRecord copy = *SatRecordOf(SatIdOf(alpha));
    InfoTexts texts;
    FormatInfoTexts(&texts, &programClock.brokenDown, &copy, receiveFrequency);
    ASSERT_EQ(texts.radio, InfoRadio::receive);
    const Surface info = WindowSurfaceCopy(app.infoWindow, true);
    const bool visible = (SatFlags(alpha) & SAT_VISIBLE) != 0;
    auto ink = [](const std::vector<uint32_t>& pixels) {
        int count = 0;
        for (const uint32_t pixel : pixels)
            if ((pixel & 0xFFFFFF) != 0xFFFFFF) ++count;
        return count;
    };
    const std::vector<uint32_t> shown(info.pixels.begin(), info.pixels.end());
    // Only the amount of ink is compared, so this shows that nothing is cut or left out, not which
    // column each text starts at.
    EXPECT_EQ(ink(shown), ink(ExpectedInfoPixels(texts, visible, 900, info.height, word)))
        << "every text and the word whole inside 500 pixels";
    // The word adds ink to the reference, so the equality above could not hold if the strip had
    // simply dropped it.
    EXPECT_GT(ink(ExpectedInfoPixels(texts, visible, 900, info.height, word)),
              ink(ExpectedInfoPixels(texts, visible, 900, info.height)));
}
