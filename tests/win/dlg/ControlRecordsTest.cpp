// What the controls, dialogs and boxes keep about their windows goes with the windows: none
// of it is left once they are destroyed, and a handle that comes back for a new window finds
// nothing of the window that had it before.
#include "LayerFixture.h"
#include "SampleDialog.h"
#include "support/HandleReuse.h"
#include "win/user/WindowSlots.h"

namespace {

BOOL PLAINDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

} // namespace

using ControlRecords = LayerTest;

TEST_F(ControlRecords, NothingIsLeftOfADialogItsControlsOrABox) {
    const std::size_t before = LiveWindowSlots();
    HWND dialog = CreateDialogIndirect(0, &kSampleDialog, owner, PLAINDLG);
    ASSERT_NE(dialog, 0);
    ShowWindow(dialog, SW_SHOW);
    HeadlessPump();
    SendDlgItemMessage(dialog, kSampleList, LB_ADDSTRING, 0, PointerToLParam("ISS"));
    SendDlgItemMessage(dialog, kSampleCheck, BM_SETCHECK, 1, 0);
    EXPECT_GT(LiveWindowSlots(), before);
    DestroyWindow(dialog);
    EXPECT_EQ(LiveWindowSlots(), before) << "a modeless dialog destroyed";

    Script({[] { HeadlessKey(VK_ESCAPE); }});
    EXPECT_EQ(DialogBoxIndirect(0, &kSampleDialog, owner, PLAINDLG), IDCANCEL);
    EXPECT_EQ(LiveWindowSlots(), before) << "a modal dialog ended";

    Script({[] { HeadlessKey(VK_RETURN); }});
    EXPECT_EQ(MessageBox(owner, "Satellite not found", "PELIK", MB_OK), IDOK);
    EXPECT_EQ(LiveWindowSlots(), before) << "a message box answered";
}

TEST_F(ControlRecords, AHandleThatComesBackStartsAFreshWindow) {
    // The scroll bars of an ordinary window keep their range and position.
    HWND scrolled = CreateWindow("TestOwner", "", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0, 200,
                                 200, 0, 0, 0, nullptr);
    SetScrollRange(scrolled, SB_VERT, 0, 50, FALSE);
    SetScrollPos(scrolled, SB_VERT, 30, FALSE);
    DestroyWindow(scrolled);
    ASSERT_EQ(MakeAtHandle(scrolled, "TestOwner", WS_OVERLAPPEDWINDOW | WS_VSCROLL), scrolled);
    int low = -1, high = -1;
    GetScrollRange(scrolled, SB_VERT, &low, &high);
    EXPECT_EQ(GetScrollPos(scrolled, SB_VERT), 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    DestroyWindow(scrolled);

    // A checked box, and a list with items.
    HWND check = CreateWindow("button", "&Tilted", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 40, 12, owner,
                              HMENU(1), 0, nullptr);
    SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
    DestroyWindow(check);
    ASSERT_EQ(MakeAtHandle(check, "button", WS_CHILD | BS_AUTOCHECKBOX, owner), check);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    HWND list = CreateWindow("listbox", "", WS_CHILD, 0, 0, 40, 40, owner, HMENU(1), 0, nullptr);
    SendMessage(list, LB_ADDSTRING, 0, PointerToLParam("NOAA 19"));
    DestroyWindow(list);
    ASSERT_EQ(MakeAtHandle(list, "listbox", WS_CHILD, owner), list);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}
