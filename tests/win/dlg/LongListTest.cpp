// The list box at catalogue size: 100,000 names filled in no sorted order land in their
// sorted places and stay reachable beyond the 32,767 that 16-bit positions reach; selecting
// all, scrolling to the end and turning redrawing off and on behave as on a short list.
#include "LayerFixture.h"

#include "win/dlg/ListItems.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kList = 1025;
constexpr int kNames = 100000;

BOOL LONGLISTDLG(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

constexpr DialogItemTemplate kItems[] = {
    {"listbox", "", kList, 7, 6, 78, 97,
     LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
};
constexpr DialogTemplate kDialog =
    DialogOf(WS_POPUP | WS_DLGFRAME, 21, 14, 100, 110, nullptr, kItems);

std::string LowerCopy(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Catalogue-like names in no order, with names that differ only in case, names longer than
// the 16 characters the search compares first, and names beyond ASCII.
std::vector<std::string> Names(int count) {
    static const char* const families[] = {"STARLINK-", "starlink-", "OneWeb-",
                                           "COSMOS 2251 DEB ", "GPS BIIR-11 (PRN 19) ", "\xC9TOILE-"};
    std::mt19937 random(26);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name = families[random() % 6];
        name += std::to_string(random() % 40000);
        names.push_back(name);
    }
    return names;
}

class LongListTest : public LayerTest {
  protected:
    void Open() {
        dialog = CreateDialogIndirect(0, &kDialog, owner, LONGLISTDLG);
        ShowWindow(dialog, SW_SHOW);
        list = GetDlgItem(dialog, kList);
        HeadlessPump();
    }
    LRESULT Add(const std::string& text) {
        return SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(text.c_str()));
    }
    std::string Text(int index) {
        char buffer[64];
        GetListBoxText(list, index, buffer, sizeof buffer);
        return buffer;
    }
    HWND dialog = 0;
    HWND list = 0;
};

} // namespace

TEST_F(LongListTest, AHundredThousandNamesLandInTheirSortedPlaces) {
    Open();
    const std::vector<std::string> names = Names(kNames);
    std::vector<std::string> keys;
    for (const std::string& n : names)
        keys.push_back(LowerCopy(n));
    for (size_t i = 0; i < names.size(); ++i) {
        const LRESULT at = Add(names[i]);
        ASSERT_GE(at, 0) << "item " << i << " refused";
        if (i % 1000 == 999) {
            // Where the list took it: after every name so far that does not sort after it.
            const LRESULT before = std::count_if(keys.begin(), keys.begin() + static_cast<long>(i),
                                                 [&](const std::string& k) { return !(keys[i] < k); });
            ASSERT_EQ(at, before) << names[i];
            SendMessage(list, LB_SETSEL, TRUE, at);
        }
    }
    // The whole list: the lower-cased order, equal names in the order they came.
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return keys[x] < keys[y]; });
    std::vector<std::string> model;
    for (size_t i : order)
        model.push_back(names[i]);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kNames);
    for (int i = 0; i < kNames; ++i)
        ASSERT_EQ(Text(i), model[static_cast<size_t>(i)]) << "item " << i;
    EXPECT_EQ(GetListBoxText(list, kNames, nullptr, 0), LB_ERR);
    char none[8];
    EXPECT_EQ(GetListBoxText(list, kNames, none, sizeof none), LB_ERR);

    // Selection by positions beyond 16 bits, one and all.
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, 70000), 0);
    EXPECT_EQ(GetListBoxSel(list, 70000), 1);
    EXPECT_EQ(GetListBoxSel(list, 70001), 0);
    EXPECT_EQ(GetListBoxSel(list, kNames), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, kNames), LB_ERR);
    // LB_GETSELITEMS lists 16-bit positions: a selection beyond them is left out, not
    // listed under a position that wrapped round.
    int16_t listed[200];
    const LRESULT n = SendMessage(list, LB_GETSELITEMS, 200, PointerToLParam(listed));
    ASSERT_GT(n, 0);
    for (LRESULT i = 0; i < n; ++i)
        EXPECT_GE(listed[i], 0);
    SendMessage(list, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), kNames);
    SendMessage(list, LB_SETSEL, FALSE, MAKELPARAM(-1, 0));
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0);

    // Emptied and filled again, as a filter does on each keystroke.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Add("ZARYA"), 0);
    EXPECT_EQ(Add("iss"), 0);
    EXPECT_EQ(Text(1), "ZARYA");
}

TEST_F(LongListTest, TheScrollBarReachesTheEndOfALongList) {
    Open();
    HWND bar = GetWindow(list, GW_CHILD);
    ASSERT_NE(bar, 0);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < kNames; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "SAT %06d", i);
        Add(name);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    HeadlessPump();
    ASSERT_TRUE(IsWindowVisible(bar));
    int low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(high, 0x7FFF) << "the 16-bit range, spread over the list";

    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    HeadlessPump();
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, kNames - 20);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0x7FFF);
    // The thumb dragged to the middle shows the middle of the list.
    SendMessage(list, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(0x4000, 0));
    const LRESULT middle = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_NEAR(static_cast<double>(middle), kNames / 2.0, kNames / 100.0);
    // A click there puts the caret beyond 16-bit positions, and a typed letter moves it on
    // to the next item that begins with it.
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 2));
    ASSERT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), middle);
    SendMessage(list, WM_CHAR, 'S', 0);
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), middle + 1);
    // And a line down from the end of the range stays at the end.
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), top);
}

TEST_F(LongListTest, RedrawingOffLeavesTheListAndItsScrollBarUntilItIsOn) {
    Open();
    HWND bar = GetWindow(list, GW_CHILD);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 50; ++i)
        Add(std::string("item ").append(std::to_string(i)));
    EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE)) << "nothing to repaint yet";
    EXPECT_FALSE(IsWindowVisible(bar));
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(GetUpdateRect(list, nullptr, FALSE));
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 50);
}

// The block list itself against a plain vector, through inserts, erasures and sorted places
// at random, across many blocks.
TEST(ListItems, BlocksKeepTheOrderOfAPlainList) {
    using dlg::listbox::ItemList;
    using dlg::listbox::ListItem;
    ItemList items;
    std::vector<std::string> model;
    std::mt19937 random(30);
    for (int op = 0; op < 20000; ++op) {
        const unsigned kind = random() % 10;
        if (kind < 6 || model.empty()) {
            const int at = static_cast<int>(random() % (model.size() + 1));
            std::string text = "x";
            text += std::to_string(random() % 1000);
            items.insert(at, ListItem{text, false});
            model.insert(model.begin() + at, text);
        } else {
            const int at = static_cast<int>(random() % model.size());
            items.erase(at);
            model.erase(model.begin() + at);
        }
        ASSERT_EQ(items.size(), static_cast<int>(model.size()));
        if (op % 997 == 0) {
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(items[i].text, model[i]) << "after operation " << op;
        }
    }
    std::vector<std::string> seen;
    items.ForEach([&seen](const ListItem& item) { seen.push_back(item.text); });
    EXPECT_EQ(seen, model);
    items.clear();
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(items.SortedPosition("a"), 0);
}
