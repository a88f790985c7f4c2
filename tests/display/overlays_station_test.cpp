// The station marker: the blue diamond around the station's pixel and its name beside it, on a
// small colour bitmap and on the map of the running tracker.
#include <cstring>

#include "TrackerFixture.h"
#include "display/DisplayState.h"
#include "display/Overlays.h"
#include "model/Observer.h"
#include "overlays_support.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255); // black text with its blue complemented
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A colour bitmap in a memory DC, white, with `font` selected and the window's colours.
class ColourPicture {
  public:
    ColourPicture(int width, int height, HFONT font) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
        SelectObject(dc_, font);
        SetBkColor(dc_, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc_, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc_, OPAQUE);
    }
    ~ColourPicture() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

// The name as TextOut draws it in blue at (0, 0), to compare with the marker's.
struct NameImage {
    explicit NameImage(HFONT font) : picture(64, 32, font) {
        SetTextColor(picture.dc(), kBlue);
        TextOut(picture.dc(), 0, 0, station.name, static_cast<int>(std::strlen(station.name)));
        const DWORD extent =
            GetTextExtent(picture.dc(), station.name, static_cast<int>(std::strlen(station.name)));
        width = LOWORD(extent);
        height = HIWORD(extent);
    }
    ColourPicture picture;
    int width = 0;
    int height = 0;
};

void UseFont(HFONT font) {
    app.textFont = font;
    const HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, font);
    GetTextMetrics(dc, &app.textFontMetrics);
    DeleteDC(dc);
}

} // namespace

TEST(StationMarker, ADiamondNinePixelsAcrossAndTheNameFivePixelsRight) {
    const Station saved = station;
    const AppState savedApp = app;
    std::strcpy(station.name, "HOME");
    const HFONT font = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    UseFont(font);
    const int h = app.textFontMetrics.tmHeight;
    ASSERT_GT(h, 0);

    ColourPicture picture(80, 40, font);
    const POINT centre = {12, 20};
    DrawStation(picture.dc(), centre);

    // The diamond: the 16 pixels 4 steps from the centre, and nothing else of its 9 x 9 box.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const bool edge = std::abs(dx) + std::abs(dy) == 4;
            EXPECT_EQ(picture.At(centre.x + dx, centre.y + dy), edge ? kBlue : kWhite)
                << "(" << dx << ", " << dy << ") from the centre";
        }
    }

    // The name: as TextOut draws it from (x + 5, y - h / 2), in blue on the window colour.
    const NameImage name(font);
    ASSERT_EQ(name.height, h);
    for (int y = 0; y < name.height; ++y)
        for (int x = 0; x < name.width; ++x)
            ASSERT_EQ(picture.At(centre.x + 5 + x, centre.y - h / 2 + y), name.picture.At(x, y))
                << "name pixel (" << x << ", " << y << ")";
    // Nothing above, below or after it.
    for (int x = centre.x + 5; x < picture.width(); ++x) {
        EXPECT_EQ(picture.At(x, centre.y - h / 2 - 1), kWhite);
        EXPECT_EQ(picture.At(x, centre.y - h / 2 + h), kWhite);
    }
    EXPECT_EQ(picture.At(centre.x + 5 + name.width, centre.y), kWhite);

    // The DC's pen and text colour are given back.
    EXPECT_EQ(GetTextColor(picture.dc()), GetSysColor(COLOR_WINDOWTEXT));
    station = saved;
    app = savedApp;
}

TEST_F(TrackerTest, TheStationAt10East45NorthIsMarkedAt390By100OnEveryPaint) {
    ASSERT_TRUE(Start()); // the fixture's station: HOME, 10.0 E, 45.0 N; a 760 x 380 map
    ASSERT_EQ(app.mapSize.cx, 760);
    ASSERT_EQ(app.mapSize.cy, 380);
    EXPECT_EQ(displayState.stationPoint.x, 390);
    EXPECT_EQ(displayState.stationPoint.y, 100);

    auto checkMarker = [&](const char* paint) {
        SCOPED_TRACE(paint);
        EXPECT_EQ(MapScreenPixel(390, 96), kBlue);
        EXPECT_EQ(MapScreenPixel(386, 100), kBlue);
        EXPECT_EQ(MapScreenPixel(390, 104), kBlue);
        EXPECT_EQ(MapScreenPixel(394, 100), kBlue);
        EXPECT_EQ(MapScreenPixel(392, 98), kBlue);
        EXPECT_NE(MapScreenPixel(390, 100), kBlue) << "the diamond is hollow";
        const NameImage name(app.textFont);
        const int top = 100 - app.textFontMetrics.tmHeight / 2;
        int differing = 0;
        for (int y = 0; y < name.height; ++y)
            for (int x = 0; x < name.width; ++x)
                if (MapScreenPixel(395 + x, top + y) != name.picture.At(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "the name from (395, " << top << ")";
    };
    checkMarker("the start's rebuild");

    // A paint that only copies from the picture draws the marker too.
    RECT part = {380, 90, 400, 110};
    InvalidateRect(app.mapWindow, &part, FALSE);
    Pump();
    checkMarker("a copying paint");
}
