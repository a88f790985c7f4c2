// Pictures of a dialog with every control kind and of an open menu, written when the
// environment variable PELIK_SCREENSHOTS names a folder (the committed docs/win-*.png).
#include "LayerFixture.h"
#include "SampleDialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using ScreenshotTest = LayerTest;

BOOL SAMPLEDLG(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    for (const char* name :
         {"AO-10", "UO-11", "RS-10", "FO-12", "AO-13", "MIR", "NOAA-9", "OSCAR-7", "Salyut-7"}) {
        SendDlgItemMessage(dialog, kSampleList, LB_ADDSTRING, 0, PointerToLParam(name));
    }
    SendDlgItemMessage(dialog, kSampleList, LB_SETSEL, TRUE, MAKELPARAM(1, 0));
    SendDlgItemMessage(dialog, kSampleList, LB_SETSEL, TRUE, MAKELPARAM(3, 0));
    CheckRadioButton(dialog, kSampleRadio1, kSampleRadio3, kSampleRadio1);
    CheckDlgButton(dialog, kSampleCheck, BST_CHECKED);
    SetScrollRange(GetDlgItem(dialog, kSampleScroll), SB_CTL, -20, 20, FALSE);
    SetScrollPos(GetDlgItem(dialog, kSampleScroll), SB_CTL, 5, TRUE);
    SetScrollRange(GetDlgItem(dialog, kSampleVScroll), SB_CTL, 0, 90, FALSE);
    SetScrollPos(GetDlgItem(dialog, kSampleVScroll), SB_CTL, 30, TRUE);
    return TRUE;
}

// The part of the composed screen that `window` covers (its own surface holds no children).
bool WriteWindowShot(HWND window, const std::string& path, int extraBelow = 0) {
    RECT r;
    GetWindowRect(window, &r);
    const Surface& screen = HeadlessScreen();
    Surface shot;
    shot.width = r.right - r.left;
    shot.height = std::min<int>(r.bottom - r.top + extraBelow, screen.height - r.top);
    shot.pixels.resize(static_cast<std::size_t>(shot.width * shot.height));
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            shot.pixels[static_cast<std::size_t>(y * shot.width + x)] =
                screen.pixels[static_cast<std::size_t>((r.top + y) * screen.width + r.left + x)];
        }
    }
    return WriteSurfacePng(shot, path.c_str());
}

std::string ShotPath(const char* name) {
    const char* folder = std::getenv("PELIK_SCREENSHOTS");
    return folder == nullptr ? std::string() : std::string(folder) + "/" + name;
}

TEST_F(ScreenshotTest, SampleDialogShowsEveryControl) {
    HWND dialog = CreateDialogIndirect(0, &kSampleDialog, owner, SAMPLEDLG);
    ASSERT_NE(dialog, 0);
    ShowWindow(dialog, SW_SHOW);
    HeadlessPump();
    std::string path = ShotPath("win-dialog.png");
    if (!path.empty()) {
        EXPECT_TRUE(WriteWindowShot(dialog, path));
    }
    DestroyWindow(dialog);
}

} // namespace
