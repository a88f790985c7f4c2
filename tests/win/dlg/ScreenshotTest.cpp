// Pictures of a dialog with every control kind and of an open menu, written when the
// environment variable PELIK_SCREENSHOTS names a folder (the committed docs/win-*.png).
#include "LayerFixture.h"
#include "SampleDialog.h"
#include "win/dlg/MenuLayout.h"

#include "win/dlg/Controls.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using namespace dlg;

using ScreenshotTest = LayerTest;

// The tests bring a dialog, an open menu and a message box onto the simulated screen and copy the
// part they cover into a PNG. SAMPLEDLG fills the sample dialog while it is being created; the
// menu and the box are pictured from scripted steps, while their loops still hold them open.
// ShotPath decides whether a picture is written: without the environment variable the same windows
// are still opened and driven, but no file is made.
BOOL SAMPLEDLG(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    for (const char* name :
         {"AO-10", "UO-11", "RS-10", "FO-12", "AO-13", "MIR", "NOAA-9", "OSCAR-7", "Salyut-7"}) {
        SendDlgItemMessage(dialog, kSampleList, LB_ADDSTRING, 0, PointerToLParam(name));
    }
    // The list sorts its entries, so the indexes follow sorted order and not the order of adding:
    // 1 is AO-13 and 3 is MIR.
    SendDlgItemMessage(dialog, kSampleList, LB_SETSEL, TRUE, MAKELPARAM(1, 0));
    SendDlgItemMessage(dialog, kSampleList, LB_SETSEL, TRUE, MAKELPARAM(3, 0));
    CheckRadioButton(dialog, kSampleRadio1, kSampleRadio3, kSampleRadio1);
    CheckDlgButton(dialog, kSampleCheck, BST_CHECKED);
    // The range is set before the position, as a position is kept within the current range. The
    // value 5 agrees with the +5 shown beside the bar. Drawing is left to the second call.
    SetScrollRange(GetDlgItem(dialog, kSampleScroll), SB_CTL, -20, 20, FALSE);
    SetScrollPos(GetDlgItem(dialog, kSampleScroll), SB_CTL, 5, TRUE);
    SetScrollRange(GetDlgItem(dialog, kSampleVScroll), SB_CTL, 0, 90, FALSE);
    SetScrollPos(GetDlgItem(dialog, kSampleVScroll), SB_CTL, 30, TRUE);
    return TRUE;
}

// The part of the composed screen that `window` covers (its own surface holds no children).
bool WriteScreenPart(RECT r, const std::string& path) {
    // The rectangle is in screen coordinates. Its left, top and right edges must lie on the
    // screen, since the bottom alone is cut off below.
    const Surface& screen = HeadlessScreen();
    Surface shot;
    shot.width = r.right - r.left;
    // On a screen 480 high, a window from 400 to 500 gives a picture of 80 rows.
    shot.height = std::min<int>(r.bottom - r.top, screen.height - r.top);
    shot.pixels.resize(static_cast<std::size_t>(shot.width * shot.height));
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // Pixels lie row by row, so the one at (x, y) has the index y * width + x, each
            // surface with its own width.
            shot.pixels[static_cast<std::size_t>(y * shot.width + x)] =
                screen.pixels[static_cast<std::size_t>((r.top + y) * screen.width + r.left + x)];
        }
    }
    return WriteSurfacePng(shot, path.c_str());
}

// The copy comes from the screen, so the window must be shown and painted first, and whatever
// covers it would be in the picture.
bool WriteWindowShot(HWND window, const std::string& path) {
    RECT r;
    GetWindowRect(window, &r);
    return WriteScreenPart(r, path);
}

// An empty result means that no picture is wanted, and callers test for it before writing.
std::string ShotPath(const char* name) {
    const char* folder = std::getenv("PELIK_SCREENSHOTS");
    return folder == nullptr ? std::string() : std::string(folder) + "/" + name;
}

TEST_F(ScreenshotTest, SampleDialogShowsEveryControl) {
    HWND dialog = CreateDialogIndirect(0, &kSampleDialog, owner, SAMPLEDLG);
    ASSERT_NE(dialog, 0);
    // The template's style does not include WS_VISIBLE, so the dialog has to be shown. The pump
    // then lets it paint before the copy.
    ShowWindow(dialog, SW_SHOW);
    HeadlessPump();
    std::string path = ShotPath("win-dialog.png");
    if (!path.empty()) {
        EXPECT_TRUE(WriteWindowShot(dialog, path));
    }
    DestroyWindow(dialog);
}

constexpr MenuItemTemplate kFile[] = {
    MenuItem(1, "&Load satellites ..."),
    MenuItem(2, "Load new &QTH ..."),
    MenuSeparator(),
    MenuItem(15, "A&bout PELIK ..."),
};
constexpr MenuItemTemplate kSatellites[] = {
    MenuItem(17, "&Select ...\t^Z"),
    MenuSeparator(),
    MenuItem(19, "S&ave as default set"),
};
// Checked, grayed and plain entries and labels with a tab stand together here, so one picture
// covers the ways an item is drawn.
constexpr MenuItemTemplate kMap[] = {
    MenuItem(257, "&World\t^W", MF_CHECKED),
    MenuItem(258, "&Europe\t^E"),
    MenuItem(259, "&North America\t^N"),
    MenuItem(260, "&U.S.A.\t^U", MF_GRAYED),
    MenuSeparator(),
    MenuItem(272, "&Simple", MF_CHECKED),
    MenuItem(273, "&Filled"),
    MenuSeparator(),
    MenuItem(288, "&Lo-res", MF_CHECKED),
    MenuItem(289, "&Med-res"),
};
constexpr MenuItemTemplate kOptions[] = {
    MenuItem(513, "&Step...\t^S"),
    MenuItem(518, "Rec.&Freq...\t^F"),
};
constexpr MenuItemTemplate kBar[] = {
    MenuPopup("&File", kFile), MenuPopup("&Satellites", kSatellites),
    MenuPopup("&Map", kMap),   MenuPopup("&Options", kOptions),
    MenuItem(769, "St&ep!"),   MenuItem(1025, "Sto&p!", MF_GRAYED),
    MenuItem(1281, "&Track!"),
};
constexpr MenuTemplate kMenu = MenuBarOf(kBar);

TEST_F(ScreenshotTest, OpenMenuShowsCheckMarksAndAcceleratorLabels) {
    RegisterTemplateResource(RT_MENU, "ShotMenu", &kMenu);
    SetMenu(owner, LoadMenu(0, "ShotMenu"));
    SetWindowText(owner, "PELIK - Satellite Tracking");
    // Places the owner at the corner of the screen with the size that the picture cuts out below.
    MoveWindow(owner, 0, 0, 480, 260, TRUE);
    HeadlessPump();
    bool shown = false;
    // Two steps are needed: the first moves the selection, and the picture waits for the second,
    // when the key has been handled.
    Script({[&] {
                shown = Tracking().popupWindow != 0;
                HeadlessKey(VK_DOWN);
            },
            [&] {
                std::string path = ShotPath("win-menu.png");
                if (!path.empty()) {
                    EXPECT_TRUE(WriteScreenPart(MakeRect(0, 0, 480, 260), path));
                }
                // The first Escape closes the popup, the second leaves the bar, and the pump below
                // can return.
                HeadlessKey(VK_ESCAPE);
                HeadlessKey(VK_ESCAPE);
            }});
    // Queued after the script is set, so the steps are ready when the popup's loop starts.
    HeadlessKey('M', MK_ALT);
    HeadlessPump();
    EXPECT_TRUE(shown);
}

TEST_F(ScreenshotTest, MessageBoxWithIconAndButtons) {
    bool shot = false;
    // The picture has to be taken here, because the box is gone when MessageBox returns.
    Script({[&] {
        std::string path = ShotPath("win-messagebox.png");
        if (!path.empty()) {
            shot = WriteWindowShot(GetActiveWindow(), path);
        } else {
            // With no folder named there is nothing to write, and the check at the end must still
            // pass.
            shot = true;
        }
        HeadlessKey(VK_ESCAPE);
    }});
    // Escape on a box with Yes and No but no Cancel answers No.
    EXPECT_EQ(MessageBox(owner, "PELIK.QTH not found - Create new file?", "PELIK",
                         MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_TRUE(shot);
}

} // namespace
