// Resources by name and number, caseless, handed out in place; strings cut to the buffer;
// bitmaps and icons made into drawing objects.
#include "LayerFixture.h"

using Resources = LayerTest;

TEST_F(Resources, CustomResourcesAreFoundCaselesslyAndGivenInPlace) {
    static const int16_t world[] = {1, 2, 3, 4};
    // Registration takes a pointer and a byte count. The array is static, so its address stays
    // valid, and LockResource is expected to return that same address below.
    RegisterCustomResource("WorldLo", "MAPDATA", world, sizeof world);
    HRSRC r = FindResource(HINSTANCE(1), "worldlo", "mapdata");
    ASSERT_NE(r, 0);
    // Name and type form one key: a wrong name under the right type gives 0, and so does the right
    // name under a wrong type.
    EXPECT_EQ(FindResource(HINSTANCE(1), "WorldHi", "MAPDATA"), 0);
    EXPECT_EQ(FindResource(HINSTANCE(1), "WorldLo", "OTHER"), 0);
    HGLOBAL h = LoadResource(HINSTANCE(1), r);
    ASSERT_NE(h, 0);
    EXPECT_EQ(LockResource(h), world) << "in place, never copied";
    // The size is in bytes: four values of two bytes each make 8.
    EXPECT_EQ(SizeofResource(HINSTANCE(1), r), sizeof world);
    UnlockResource(h);
    FreeResource(h);
    // A null handle gives a null pointer, so a caller may chain the calls and test only the last
    // result.
    EXPECT_EQ(LockResource(0), nullptr);
}

TEST_F(Resources, NumbersAndHashNamesAreTheSame) {
    static const char templ[] = "dialog 4";
    RegisterTemplateResource(RT_DIALOG, MAKEINTRESOURCE(4), templ);
    // "#4" and MAKEINTRESOURCE(4) lead to the same entry. Comparing two char pointers compares
    // addresses, so this also shows that the template is not copied.
    EXPECT_EQ(FindTemplateResource(RT_DIALOG, "#4"), templ);
    EXPECT_EQ(FindTemplateResource(RT_DIALOG, MAKEINTRESOURCE(5)), nullptr);
    EXPECT_EQ(FindTemplateResource(RT_MENU, MAKEINTRESOURCE(4)), nullptr);
}

TEST_F(Resources, StringsAreCutToTheBuffer) {
    RegisterStringResource(9001, "PELIK - Satellite Tracking");
    // Six bytes hold five characters and the terminator. LoadString returns 5, the characters
    // without the terminator.
    char buffer[6];
    EXPECT_EQ(LoadString(HINSTANCE(1), 9001, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "PELIK");
    // An unknown number returns 0 and still writes the terminator, replacing the "PELIK" left by
    // the call before.
    EXPECT_EQ(LoadString(HINSTANCE(1), 9002, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(Resources, BitmapsBecomeMonochromeGdiBitmaps) {
    // 16 x 2: the first row black at its left half.
    static const uint8_t bits[] = {0x00, 0xFF, 0xFF, 0xFF};
    // At one bit per pixel a 16-pixel row takes two bytes, so the four bytes are exactly two rows.
    RegisterBitmapResource("SatTest", 16, 2, bits);
    HBITMAP b = LoadBitmap(HINSTANCE(1), "sattest");
    ASSERT_NE(b, 0);
    BITMAP info{};
    ASSERT_TRUE(GetObject(b, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(b);
    EXPECT_EQ(LoadBitmap(HINSTANCE(1), "Nothing"), 0);
}

TEST_F(Resources, IconsDrawTheirMasks) {
    // 16 x 1: left half black (AND 0, XOR 0), right half transparent (AND 1, XOR 0).
    static const uint8_t andBits[] = {0x00, 0xFF};
    static const uint8_t xorBits[] = {0x00, 0x00};
    RegisterIconResource("PELIK", 16, 1, andBits, xorBits);
    HICON icon = LoadIcon(HINSTANCE(1), "pelik");
    ASSERT_NE(icon, 0);
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 20, 4);
    Pump();
    HDC dc = GetDC(w);
    EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
    ReleaseDC(w, dc);
    // Column 3 lies in the black half, columns 0 to 7. Column 12 lies in the transparent half,
    // where the window background must show through.
    EXPECT_EQ(ScreenPixel(3, 0), 0u);
    EXPECT_EQ(ScreenPixel(12, 0), static_cast<uint32_t>(ColorToPixel(GetSysColor(COLOR_WINDOW))));
}

TEST_F(Resources, CursorsAndBeeps) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    HCURSOR wait = LoadCursor(0, IDC_WAIT);
    EXPECT_NE(arrow, 0);
    EXPECT_NE(wait, arrow);
    SetCursor(arrow);
    // SetCursor returns the cursor it replaces, which is why the arrow is set first.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    // The counter may already have moved in other tests, so only the difference is checked.
    unsigned before = MessageBeepCount();
    MessageBeep(0);
    EXPECT_EQ(MessageBeepCount(), before + 1);
    EXPECT_EQ(MakeProcInstance(&MessageBeepCount, HINSTANCE(1)), &MessageBeepCount);
}
