// The list box: sorted insertion, several selections by mouse and keyboard as the selection
// dialog's help texts describe them, and the messages the program reads it with.
#include "LayerFixture.h"

#include <string>
#include <vector>

namespace {

// The list's id in both templates, by which LISTDLG recognises its notifications.
constexpr int kList = 1025;

// The codes received since the last Open, in order. Global because the dialog procedure has no
// access to the fixture.
std::vector<WORD> notifications;

BOOL LISTDLG(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && wParam == kList) {
        notifications.push_back(HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    }
    return FALSE;
}

// Both templates sort and notify; what sets this one apart is LBS_MULTIPLESEL, which
// LB_GETSELITEMS, LB_GETSELCOUNT and LB_SETSEL depend on.
constexpr DialogItemTemplate kMultiItems[] = {
    {"listbox", "", kList, 7, 6, 78, 97,
     LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
};
constexpr DialogTemplate kMultiDialog =
    DialogOf(WS_POPUP | WS_DLGFRAME, 21, 14, 100, 110, nullptr, kMultiItems);

constexpr DialogItemTemplate kSingleItems[] = {
    {"listbox", "", kList, 4, 4, 70, 56, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
};
constexpr DialogTemplate kSingleDialog =
    DialogOf(WS_POPUP | WS_DLGFRAME, 20, 20, 80, 64, nullptr, kSingleItems);

class ListBoxTest : public LayerTest {
  protected:
    // Has to run before the other helpers, which all use the list it stores. Notifications are
    // emptied before the dialog is made, so that counts cover this dialog alone.
    HWND Open(const DialogTemplate& dialogTemplate) {
        notifications.clear();
        dialog = CreateDialogIndirect(0, &dialogTemplate, owner, LISTDLG);
        ShowWindow(dialog, SW_SHOW);
        list = GetDlgItem(dialog, kList);
        HeadlessPump();
        return list;
    }
    // Returns the index at which the list placed the text, which in a sorted list depends on what
    // is already there.
    LRESULT Add(const char* text) {
        return SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(text));
    }
    std::string Text(int index) {
        char buffer[64];
        GetListBoxText(list, index, buffer, sizeof buffer);
        return buffer;
    }
    // The screen point of item `index` (the list shows from its first item).
    POINT ItemPoint(int index) {
        RECT r;
        GetWindowRect(list, &r);
        // An item is as high as the system font's line. With a height of 16, item 3 is clicked at
        // 1 + 3 * 16 + 8 = 57 pixels below the list's top, the 1 being its border.
        int height = HIWORD(GetDialogBaseUnits());
        return POINT{static_cast<int16_t>(r.left + 10),
                     static_cast<int16_t>(r.top + 1 + index * height + height / 2)};
    }
    void ClickItem(int index, WPARAM modifiers = 0) {
        POINT p = ItemPoint(index);
        HeadlessClick(p.x, p.y, 1, modifiers);
        HeadlessPump();
    }
    std::vector<int> Selected() {
        // LB_GETSELITEMS fills in 16-bit positions, at most the 32 asked for here.
        int16_t items[32] = {};
        LRESULT n = SendMessage(list, LB_GETSELITEMS, 32, PointerToLParam(items));
        // An error comes back as a negative count and is turned into an empty result, since a
        // negative length would give an invalid range.
        return std::vector<int>(items, items + (n > 0 ? n : 0));
    }
    static int SelChanges() {
        int n = 0;
        for (WORD code : notifications)
            n += code == LBN_SELCHANGE;
        return n;
    }
    HWND dialog = 0;
    HWND list = 0;
};

TEST_F(ListBoxTest, SortedAddReturnsThePlaceInCaselessOrder) {
    Open(kMultiDialog);
    struct Row {
        const char* text;
        LRESULT position;
        const char* why;
    };
    // Each position depends on the rows above it, so their order matters: by the time "Mir" is
    // added the list is ao-13, OSCAR-10, RS-10.
    const Row rows[] = {
        {"OSCAR-10", 0, "the first item"},
        {"ao-13", 0, "lower case sorts with capitals: before OSCAR"},
        {"RS-10", 2, "after both"},
        {"Mir", 1, "between ao-13 and OSCAR-10"},
        {"mir", 2, "an equal name goes after the one already there"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Add(row.text), row.position) << row.why;
    const std::vector<std::string> order = {"ao-13", "Mir", "mir", "OSCAR-10", "RS-10"};
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(i), order[static_cast<std::size_t>(i)]);
    // A start of -1 searches from the first item, and the text needs to match only the beginning
    // of an item.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam("OS")), 3);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 9, 0), LB_ERR) << "no item 9";
    // Room for three characters and the terminator. The value returned is the number copied, 3,
    // not the item's full length of 8.
    char small[4];
    EXPECT_EQ(GetListBoxText(list, 3, small, sizeof small), 3);
    EXPECT_STREQ(small, "OSC") << "the buffer size is kept";
}

TEST_F(ListBoxTest, InsertKeepsThePlaceGivenEvenInASortedList) {
    Open(kSingleDialog);
    Add("b");
    Add("d");
    // Selects "d" at 1. Inserting "z" in front moves it to 2, and appending "a" leaves it there:
    // z, b, d, a.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, PointerToLParam("z")), 0)
        << "LB_INSERTSTRING does not sort";
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), PointerToLParam("a")), 3)
        << "-1 appends";
    // With four items, 9 lies beyond the end and is refused rather than taken as an append.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, PointerToLParam("x")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2) << "the selection moved with its item";
    EXPECT_EQ(Text(2), "d");
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), PointerToLParam("B")), 1)
        << "found without regard to case";
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, ClicksSelectOneAndCtrlOrShiftClicksKeepSeveral) {
    Open(kMultiDialog);
    for (const char* name : {"A", "B", "C", "D", "E"})
        Add(name);
    ClickItem(1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    ClickItem(3, MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3})) << "Shift+click adds";
    ClickItem(1, MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{3})) << "Shift+click on a selected item removes it";
    ClickItem(4);
    EXPECT_EQ(Selected(), (std::vector<int>{4})) << "a plain click selects only that item";
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 1);
    ClickItem(2, MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4})) << "Ctrl+click adds";
    ClickItem(4, MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{2})) << "Ctrl+click on a selected item removes it";
    // Six clicks were made; those that removed an item count as well, and filling the list added
    // nothing.
    EXPECT_EQ(SelChanges(), 6) << "one LBN_SELCHANGE per click";
}

TEST_F(ListBoxTest, CtrlArrowsMoveTheCaretAndSpaceToggles) {
    Open(kMultiDialog);
    for (const char* name : {"A", "B", "C", "D"})
        Add(name);
    SetFocus(list);
    // The caret starts on item 0, so this goes to 1, and the two Ctrl+Down that follow take it to
    // 3.
    HeadlessKey(VK_DOWN);
    HeadlessPump();
    EXPECT_EQ(Selected(), (std::vector<int>{1})) << "an arrow moves and selects";
    HeadlessKey(VK_DOWN, MK_CONTROL);
    HeadlessKey(VK_DOWN, MK_CONTROL);
    HeadlessPump();
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{1})) << "Ctrl+arrow leaves the selection";
    HeadlessKey(VK_SPACE);
    HeadlessPump();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3})) << "Space toggles the caret item";
    HeadlessKey(VK_SPACE);
    HeadlessPump();
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

TEST_F(ListBoxTest, ProgramSelectionsAndDeletions) {
    Open(kMultiDialog);
    for (const char* name : {"A", "B", "C"})
        Add(name);
    // For LB_SETSEL the state is in wParam and the item in lParam. MAKELPARAM(-1, 0) leaves 0xFFFF
    // in the low word with a zero high word, and this form too has to be understood as item -1.
    SendMessage(list, LB_SETSEL, TRUE, MAKELPARAM(-1, 0));
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 3) << "item -1 is every item";
    SendMessage(list, LB_SETSEL, FALSE, MAKELPARAM(1, 0));
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 1, 0), 0);
    // Returns the number of items left. A and C were selected; without A the list is B, C, so C is
    // now item 1.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{1})) << "C moved up with its selection";
    EXPECT_EQ(SelChanges(), 0) << "the program's own changes notify nothing";
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, SingleSelectionFollowsTheClickAndDoubleClickNotifies) {
    Open(kSingleDialog);
    // Case is folded to lower for sorting, and '[' (91) comes before 'a' (97), so the order is
    // [sub], a.sat, b.sat. Folding to capitals would put [sub] last.
    for (const char* name : {"b.sat", "a.sat", "[sub]"})
        Add(name);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    ClickItem(2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(2), "b.sat");
    POINT p = ItemPoint(1);
    HeadlessDoubleClick(p.x, p.y);
    HeadlessPump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    ASSERT_FALSE(notifications.empty());
    // A double click also sends other codes on its way, so only the last one is checked.
    EXPECT_EQ(notifications.back(), LBN_DBLCLK);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, AScrollBarShowsWhenTheItemsDoNotFit) {
    Open(kSingleDialog);
    // The scroll bar is a child window of the list that exists from the start and is merely hidden
    // while everything fits.
    HWND bar = GetWindow(list, GW_CHILD);
    ASSERT_NE(bar, 0);
    Add("one");
    EXPECT_FALSE(IsWindowVisible(bar));
    // Makes 21 items in a list 56 dialog units high, about seven lines at 8 units each. "one"
    // sorts after every "item", so index 20 is the last place and holds it.
    for (int i = 0; i < 20; ++i)
        Add(("item " + std::to_string(i)).c_str());
    EXPECT_TRUE(IsWindowVisible(bar));
    SendMessage(list, LB_SETCURSEL, 20, 0);
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0) << "the list scrolled to the item";
}

} // namespace
