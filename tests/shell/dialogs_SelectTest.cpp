// The satellite selection dialog, from Satellites, "&Select ..." and Ctrl+Z.
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs_Fixture.h"
#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "model/SatCatalogue.h"
#include "win/Windows.h"
#include "win/user/Hooks.h"

namespace {

// Tests the satellite's own flag, and only that bit, so other flags don't matter. Whether the
// window is visible on the screen is a separate question, asked with IsWindowVisible.
bool Shown(HWND window) {
    return (SatFlags(window) & SAT_SHOWN) != 0;
}

// The order matters: with an empty filter, a place here is also the item number for ClickListItem
// and the place in the vectors that ListSelection returns, so 1 is BRAVO in all three.
const std::vector<std::string> kSortedNames = {"ALPHA", "BRAVO", "CHARLIE", "NOWHERE"};

} // namespace

// Starts the program with four satellites, two of them shown, and runs scripted steps in the
// selection dialog. The steps change and read the list while the dialog is open; what the program
// made of the choice is checked in app and in the satellites' flags after it has closed.
// Unfiltered, the list therefore opens with the selection {true, false, true, false}, from which
// the expected vectors below are worked out.
class SelectDialogTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The profile has to be set before Start for these two to be shown at startup. CHARLIE
        // stands before ALPHA here, while the dialog lists them by name.
        profile = "[PELIK]\nSatDefault=CHARLIE;ALPHA;\n";
        ASSERT_TRUE(Start());
        // Later tests compare with this 2 to see that Cancel changed nothing.
        ASSERT_EQ(app.shownCount, 2);
    }
    // Opens the dialog with its key, as a person would, and runs the steps in it.
    bool OpenWithKey(std::vector<std::function<void()>> steps) {
        // The steps must be in place before the key opens the dialog, and the idle hook is emptied
        // once Key returns, so the script doesn't reach beyond this call.
        Script(std::move(steps));
        Key('Z', MK_CONTROL);
        HeadlessSetIdleHook({});
        return ScriptDone();
    }
};

TEST_F(SelectDialogTest, ListsTheSatellitesSortedWithTheShownOnesSelected) {
    std::vector<std::string> items;
    std::vector<bool> selected;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            items = ListItems(IDC_SAT_LIST);
            selected = ListSelection(IDC_SAT_LIST);
            Shoot(Dialog(), "dialog-select.png");
            Press(VK_ESCAPE);
        },
    }));
    EXPECT_EQ(items, kSortedNames);
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SelectDialogTest, SelectAllThenCancelChangesNothing) {
    std::vector<bool> selected;
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, {
                                                 [&] { Click(IDC_SELECT_ALL); },
                                                 [&] {
                                                     // Read before Cancel, this shows that all four
                                                     // really were selected in the list, so the unchanged
                                                     // count afterwards is Cancel's doing.
                                                     selected = ListSelection(IDC_SAT_LIST);
                                                     Click(IDCANCEL);
                                                 },
                                             }));
    EXPECT_EQ(selected, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(app.shownCount, 2);
    EXPECT_TRUE(Shown(Sat("ALPHA")));
    EXPECT_FALSE(Shown(Sat("BRAVO")));
    EXPECT_TRUE(Shown(Sat("CHARLIE")));
}

TEST_F(SelectDialogTest, ChoosingExactlyOneSatelliteSelectsIt) {
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, {
                                                 [&] { Click(IDC_CLEAR_ALL); },
                                                 [&] {
                                                     EXPECT_EQ(ListSelection(IDC_SAT_LIST),
                                                               std::vector<bool>(4, false));
                                                     ClickListItem(IDC_SAT_LIST, 1); // BRAVO
                                                 },
                                                 [&] { Press(VK_RETURN); },
                                             }));
    EXPECT_EQ(app.shownCount, 1);
    // With exactly one satellite chosen, Ok also makes it the selected one; with two or more the
    // selection is left alone, as the next test shows.
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("BRAVO")));
    EXPECT_TRUE(Shown(Sat("BRAVO")));
    EXPECT_TRUE(IsWindowVisible(Sat("BRAVO")));
    EXPECT_FALSE(Shown(Sat("ALPHA")));
    EXPECT_FALSE(Shown(Sat("CHARLIE")));
    EXPECT_TRUE(IsWindowVisible(app.mapWindow)) << "the map is shown again";
}

TEST_F(SelectDialogTest, ChoosingSeveralKeepsTheSelectionUnlessItsSatelliteIsHidden) {
    // The three openings build on each other. The first leaves CHARLIE alone, shown and selected;
    // the second adds ALPHA and BRAVO, making three; the third takes CHARLIE away again, which
    // leaves two shown and none selected.
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, {
                                                 [&] { Click(IDC_CLEAR_ALL); },
                                                 [&] { ClickListItem(IDC_SAT_LIST, 2); }, // CHARLIE
                                                 [&] { Click(IDOK); },
                                             }));
    ASSERT_EQ(app.selectedSat, SatIdOf(Sat("CHARLIE")));
    ASSERT_TRUE(ChooseWithScript(
        IDM_SELECT, {
                        [&] { ClickListItem(IDC_SAT_LIST, 0, MK_SHIFT); }, // ALPHA as well
                        [&] { ClickListItem(IDC_SAT_LIST, 1, MK_SHIFT); }, // and BRAVO
                        [&] { Click(IDOK); },
                    }));
    EXPECT_EQ(app.shownCount, 3);
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("CHARLIE"))) << "two or more leave the selection";
    ASSERT_TRUE(ChooseWithScript(
        IDM_SELECT, {
                        [&] { ClickListItem(IDC_SAT_LIST, 2, MK_SHIFT); }, // CHARLIE off
                        [&] { Click(IDOK); },
                    }));
    EXPECT_EQ(app.shownCount, 2);
    EXPECT_EQ(app.selectedSat, kNoSat) << "hiding the selected satellite selects none";
    EXPECT_FALSE(Shown(Sat("CHARLIE")));
}

// The filter lists the satellites whose name holds the typed text, in any case, or whose
// catalogue number holds it, keystroke by keystroke; below the list stands how many it lists.
TEST_F(SelectDialogTest, TheFilterListsByPartOfANameOrOfACatalogueNumber) {
    // The starting choice of ALPHA and CHARLIE runs through all the rows. "a" lists three names
    // and leaves out NOWHERE, so the flags are {true, false, true}. No name holds a digit, so
    // "222" and "1" can only match catalogue numbers. " alpha " shows that blanks around the text
    // don't count. After "zz" has emptied the list, "" must bring back all four names with the
    // same two still selected.
    const struct {
        const char* typed;
        std::vector<std::string> listed;
        std::vector<bool> selected;
        const char* count;
    } rows[] = {
        {"a", {"ALPHA", "BRAVO", "CHARLIE"}, {true, false, true}, "3 of 4 satellites listed"},
        {"ARL", {"CHARLIE"}, {true}, "1 of 4 satellites listed"},
        {"222", {"BRAVO"}, {false}, "1 of 4 satellites listed"},
        {"1", {"ALPHA"}, {true}, "1 of 4 satellites listed"},
        {" alpha ", {"ALPHA"}, {true}, "1 of 4 satellites listed"},
        {"zz", {}, {}, "0 of 4 satellites listed"},
        {"", kSortedNames, {true, false, true, false}, "4 of 4 satellites listed"},
    };
    std::string opened;
    std::vector<std::vector<std::string>> listed;
    std::vector<std::vector<bool>> selected;
    std::vector<std::string> counts;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { opened = ItemText(IDC_SAT_COUNT); });
    for (const auto& row : rows) {
        // The steps run after this loop has ended. That works because row is a reference to an
        // element of rows, which lives until the end of the test; a copy made in the loop would be
        // gone by then.
        steps.push_back([&] { TypeInto(IDC_SAT_FILTER, row.typed); });
        // Reading is a step of its own, so the list is looked at only after the typing step has
        // finished.
        steps.push_back([&] {
            listed.push_back(ListItems(IDC_SAT_LIST));
            selected.push_back(ListSelection(IDC_SAT_LIST));
            counts.push_back(ItemText(IDC_SAT_COUNT));
        });
    }
    steps.push_back([&] { Click(IDCANCEL); });
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, steps));
    EXPECT_EQ(opened, "4 of 4 satellites listed");
    // The sizes must agree before the loop uses one index for both tables.
    ASSERT_EQ(listed.size(), std::size(rows));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i], rows[i].listed) << '"' << rows[i].typed << '"';
        EXPECT_EQ(selected[i], rows[i].selected) << '"' << rows[i].typed << '"';
        EXPECT_EQ(counts[i], rows[i].count) << '"' << rows[i].typed << '"';
    }
    EXPECT_EQ(app.shownCount, 2) << "Cancel changes nothing";
}

// A choice belongs to its satellite, not to a place in the list: what the filter hides keeps
// its choice, Select all and Clear all act on what the filter lists, and OK shows the
// satellites chosen, listed or not.
TEST_F(SelectDialogTest, ChoicesStayWithTheirSatellitesWhileTheFilterChanges) {
    std::vector<bool> afterAdding;
    std::vector<bool> afterSelectAll;
    // ALPHA and CHARLIE are chosen at the start. Adding BRAVO under its filter makes three; Select
    // all under "o" reaches BRAVO and NOWHERE and so makes four; Clear all under "ha" takes away
    // only ALPHA and CHARLIE. Ok comes while that filter still stands, so the two satellites it
    // shows, BRAVO and NOWHERE, are both unlisted at that moment.
    ASSERT_TRUE(ChooseWithScript(
        IDM_SELECT, {
                        [&] { TypeInto(IDC_SAT_FILTER, "bravo"); },
                        [&] { ClickListItem(IDC_SAT_LIST, 0, MK_CONTROL); }, // BRAVO added
                        [&] { TypeInto(IDC_SAT_FILTER, ""); },
                        [&] {
                            afterAdding = ListSelection(IDC_SAT_LIST);
                            TypeInto(IDC_SAT_FILTER, "o"); // BRAVO and NOWHERE
                        },
                        [&] { Click(IDC_SELECT_ALL); },
                        [&] { TypeInto(IDC_SAT_FILTER, ""); },
                        [&] {
                            afterSelectAll = ListSelection(IDC_SAT_LIST);
                            TypeInto(IDC_SAT_FILTER, "ha"); // ALPHA and CHARLIE
                        },
                        [&] { Click(IDC_CLEAR_ALL); },
                        [&] { Click(IDOK); },
                    }));
    EXPECT_EQ(afterAdding, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(afterSelectAll, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(app.shownCount, 2);
    EXPECT_FALSE(Shown(Sat("ALPHA")));
    EXPECT_TRUE(Shown(Sat("BRAVO")));
    EXPECT_FALSE(Shown(Sat("CHARLIE")));
    EXPECT_TRUE(Shown(Sat("NOWHERE")));
}

// Ctrl+click and Shift+click toggle the clicked satellite and keep the others; a plain click
// chooses that one alone. A quick second Ctrl+click on the same name (a double click) toggles
// it back, as each click must.
TEST_F(SelectDialogTest, CtrlAndShiftClickToggleOneAndKeepTheRest) {
    // The rows are cumulative: each starts from the selection the row before it left, the first
    // from ALPHA and CHARLIE. Moving or removing a row changes what the later ones must expect.
    const struct {
        int item;
        WPARAM modifiers;
        std::vector<bool> after;
    } clicks[] = {
        {1, MK_CONTROL, {true, true, true, false}},  // BRAVO added
        {0, MK_CONTROL, {false, true, true, false}}, // ALPHA taken away
        {3, MK_SHIFT, {false, true, true, true}},    // NOWHERE added
        {3, MK_SHIFT, {false, true, true, false}},   // and away again
        {2, 0, {false, false, true, false}},         // a plain click: CHARLIE alone
        {0, MK_CONTROL, {true, false, true, false}},
    };
    std::vector<std::vector<bool>> seen;
    std::vector<std::function<void()>> steps;
    for (const auto& click : clicks) {
        // click refers to an element of clicks, not to a copy, so it is still valid when the step
        // runs after the loop.
        steps.push_back([&] { ClickListItem(IDC_SAT_LIST, click.item, click.modifiers); });
        steps.push_back([&] { seen.push_back(ListSelection(IDC_SAT_LIST)); });
    }
    std::vector<bool> afterTwice;
    // Both clicks are sent from one step, with nothing in between, so that the second is the quick
    // one. If it were dropped, BRAVO would stay selected and the count below would be 3.
    steps.push_back([&] {
        ClickListItem(IDC_SAT_LIST, 1, MK_CONTROL);
        ClickListItem(IDC_SAT_LIST, 1, MK_CONTROL);
    });
    steps.push_back([&] { afterTwice = ListSelection(IDC_SAT_LIST); });
    steps.push_back([&] { Click(IDOK); });
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, steps));
    ASSERT_EQ(seen.size(), std::size(clicks));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], clicks[i].after) << "click " << i;
    EXPECT_EQ(afterTwice, (std::vector<bool>{true, false, true, false}))
        << "two quick Ctrl+clicks on BRAVO leave it as it was";
    EXPECT_EQ(app.shownCount, 2);
    EXPECT_TRUE(Shown(Sat("ALPHA")));
    EXPECT_FALSE(Shown(Sat("BRAVO")));
    EXPECT_TRUE(Shown(Sat("CHARLIE")));
}

// With the list focused, a letter moves the caret to the next name that begins with it and
// leaves the selection alone, even the letters of "&Select all" and "&Clear all"; Space
// toggles the name at the caret.
TEST_F(SelectDialogTest, ALetterMovesTheCaretAndSpaceTogglesItsSatellite) {
    // The rows are cumulative here too. Only Space changes the selection, once at each of the four
    // names, so the starting {true, false, true, false} ends as its opposite. 'A' follows with the
    // caret at 3 and must reach 0, so the search goes on from the top after the last name.
    const struct {
        int key;
        int caret;
        std::vector<bool> after;
    } keys[] = {
        {'B', 1, {true, false, true, false}},
        {VK_SPACE, 1, {true, true, true, false}},
        {'C', 2, {true, true, true, false}},
        {'S', 2, {true, true, true, false}}, // no name with S: nothing, and no Select all
        {'N', 3, {true, true, true, false}},
        {VK_SPACE, 3, {true, true, true, true}},
        {'A', 0, {true, true, true, true}},
        {VK_SPACE, 0, {false, true, true, true}},
        {'C', 2, {false, true, true, true}},
        {VK_SPACE, 2, {false, true, false, true}},
    };
    HWND focus = 0;
    HWND list = 0;
    std::vector<int> carets;
    std::vector<std::vector<bool>> seen;
    std::vector<std::function<void()>> steps;
    // The focus is read in the first step, before any key could move it. The letters reach the
    // list only if it has the focus.
    steps.push_back([&] {
        focus = GetFocus();
        list = Item(IDC_SAT_LIST);
    });
    for (const auto& key : keys) {
        steps.push_back([&] { Press(key.key); });
        steps.push_back([&] {
            // The caret is asked for apart from the selection, because in a list with several
            // choices the two are independent: after 'B' the caret is on BRAVO while BRAVO is
            // still unselected.
            carets.push_back(
                static_cast<int>(SendMessage(Item(IDC_SAT_LIST), LB_GETCARETINDEX, 0, 0)));
            seen.push_back(ListSelection(IDC_SAT_LIST));
        });
    }
    steps.push_back([&] { Press(VK_RETURN); });
    ASSERT_TRUE(OpenWithKey(steps));
    EXPECT_EQ(focus, list) << "the list has the focus when the dialog opens";
    ASSERT_EQ(seen.size(), std::size(keys));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(carets[i], keys[i].caret) << "key " << i;
        EXPECT_EQ(seen[i], keys[i].after) << "key " << i;
    }
    EXPECT_EQ(app.shownCount, 2);
    EXPECT_FALSE(Shown(Sat("ALPHA")));
    EXPECT_TRUE(Shown(Sat("BRAVO")));
    EXPECT_FALSE(Shown(Sat("CHARLIE")));
    EXPECT_TRUE(Shown(Sat("NOWHERE")));
}

TEST_F(SelectDialogTest, ClearAllThenOkHidesEverything) {
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, {
                                                 [&] { Click(IDC_CLEAR_ALL); },
                                                 [&] { Click(IDOK); },
                                             }));
    // An empty choice is accepted like any other: Ok hides all the satellites, and the map window
    // stays.
    EXPECT_EQ(app.shownCount, 0);
    for (const std::string& name : kSortedNames)
        EXPECT_FALSE(Shown(Sat(name.c_str()))) << name;
    EXPECT_TRUE(IsWindowVisible(app.mapWindow));
}

// A two-line file of 20 satellites more than the map shows: the list holds them all, and of all
// selected the first kMaxShownSatellites are shown.
class ManySatellitesSelectTest : public DialogsTest {
  protected:
    // Works out the check digit of a two-line element line: the digits in the first 68 columns are
    // added, a minus sign counts as 1 and other characters as nothing, and the last digit of the
    // sum goes into column 69. The first line below, with number 70000, adds up to 117 and so gets
    // a 7. The line must have at least 69 characters. It is passed by value, so the caller's
    // string stays as it is.
    static std::string WithCheckDigit(std::string line) {
        int sum = 0;
        for (int i = 0; i < 68; ++i) {
            if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
            if (line[i] == '-') sum += 1;
        }
        line[68] = static_cast<char>('0' + sum % 10);
        return line;
    }
    void SetUp() override {
        DialogsTest::SetUp();
        elements.clear();
        // The names run from SAT-1000 to SAT-2019. All have four digits, so sorting by name gives
        // the same order as by number, and the test can tell which satellites are the first ones.
        for (int i = 0; i < kSatellites; ++i) {
            char catalog[8];
            std::snprintf(catalog, sizeof catalog, "%05d", 70000 + i);
            std::string line1 =
                "1 70000U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4120";
            std::string line2 =
                "2 70000  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113420";
            // The number fills columns 3 to 7 of both lines. It must be put in before
            // WithCheckDigit runs, because its digits count in the sum, and it must have exactly
            // five digits or the columns after it would shift.
            line1.replace(2, 5, catalog);
            line2.replace(2, 5, catalog);
            elements += "SAT-" + std::to_string(1000 + i) + "\r\n" + WithCheckDigit(line1) + "\r\n" +
                        WithCheckDigit(line2) + "\r\n";
        }
        profile = "[PELIK]\nSatDefault=SAT-1000;\n";
        ASSERT_TRUE(Start());
        ASSERT_EQ(SatCount(), kSatellites);
    }
    static constexpr int kSatellites = kMaxShownSatellites + 20;
};

TEST_F(ManySatellitesSelectTest, ListsEveryOneAndShowsAtMostFifty) {
    std::vector<std::string> items;
    // Ok on too many satellites brings up a message box, and this observer answers it, so the test
    // runs on without a person.
    SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    ClearMessageBoxLog();
    ASSERT_TRUE(ChooseWithScript(IDM_SELECT, {
                                                 [&] {
                                                     items = ListItems(IDC_SAT_LIST);
                                                     Click(IDC_SELECT_ALL);
                                                 },
                                                 [&] { Click(IDOK); },
                                             }));
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kSatellites));
    EXPECT_EQ(items.back(), "SAT-2019");
    EXPECT_EQ(app.shownCount, kMaxShownSatellites);
    // SAT-1999 is the 1000th name from SAT-1000 on, the last within the limit; SAT-2000 is the
    // first beyond it.
    EXPECT_TRUE(Shown(Sat("SAT-1999")));
    EXPECT_FALSE(Shown(Sat("SAT-2000")));
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog().front().text, "1020 satellites were selected - the first 1000 are "
                                            "shown, at most that many at once.");
    // The observer is taken out again, so that it doesn't answer message boxes in later tests.
    SetMessageBoxObserver({});
}

// A catalogue larger than the 32,767 items that a list box message's position reaches: every
// satellite is listed, and a choice far down the list is read, kept through the filter and
// shown.
class WholeCatalogueSelectTest : public ManySatellitesSelectTest {
  protected:
    void SetUp() override {
        // This calls DialogsTest::SetUp directly and passes over the one in
        // ManySatellitesSelectTest, which would fill in its own 1020 satellites and start the
        // program with them. Only WithCheckDigit is used from that class.
        DialogsTest::SetUp();
        elements.clear();
        // One satellite takes 150 characters: 10 for the name line and 70 for each element line,
        // line ends included. With 160 for each, the string doesn't have to grow while it is
        // filled.
        elements.reserve(static_cast<std::size_t>(kCatalogue) * 160);
        const std::string line1 =
            "1 10000U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4120";
        const std::string line2 =
            "2 10000  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113420";
        char catalog[8];
        for (int i = 0; i < kCatalogue; ++i) {
            // The numbers run from 10000 to 49999, so they keep to five digits and the names sort
            // in the order of the numbers.
            std::snprintf(catalog, sizeof catalog, "%05d", 10000 + i);
            std::string one = line1;
            std::string two = line2;
            one.replace(2, 5, catalog);
            two.replace(2, 5, catalog);
            elements += "SAT-" + std::to_string(10000 + i) + "\n" + WithCheckDigit(one) + "\n" +
                        WithCheckDigit(two) + "\n";
        }
        profile = "[PELIK]\nSatDefault=SAT-10000;\n";
        ASSERT_TRUE(Start());
        ASSERT_EQ(SatCount(), kCatalogue);
    }
    static constexpr int kCatalogue = 40000;
};

TEST_F(WholeCatalogueSelectTest, EveryOneIsListedAndTheLastCanBeChosen) {
    constexpr int kLast = kCatalogue - 1; // SAT-49999
    LRESULT opened = 0;
    std::string count;
    char lastText[16] = "";
    int chosenOpen = -1;
    std::vector<bool> filtered;
    int chosenAgain = -1;
    // The list is looked up anew in each step, because it doesn't exist until the dialog is open.
    const auto list = [] { return Item(IDC_SAT_LIST); };
    ASSERT_TRUE(ChooseWithScript(
        IDM_SELECT, {
                        [&] {
                            // The count comes back as the result of the message, so the limit on
                            // positions doesn't touch it.
                            opened = SendMessage(list(), LB_GETCOUNT, 0, 0);
                            count = ItemText(IDC_SAT_COUNT);
                            Shoot(Dialog(), "dialog-select-whole.png");
                            Press(VK_END); // the last satellite alone chosen
                        },
                        [&] {
                            GetListBoxText(list(), kLast, lastText, sizeof lastText);
                            // Position 39999 is beyond what a message's position reaches, so the
                            // text and the state of this item are asked for through functions that
                            // take the position as an int.
                            chosenOpen = GetListBoxSel(list(), kLast);
                            // This text lists ten satellites, SAT-49990 to SAT-49999. The chosen
                            // one moves from position 39999 to 9 and must still be selected there.
                            TypeInto(IDC_SAT_FILTER, "SAT-4999");
                        },
                        [&] {
                            filtered = ListSelection(IDC_SAT_LIST);
                            TypeInto(IDC_SAT_FILTER, "");
                        },
                        [&] {
                            // With the filter empty again the satellite is back at its old
                            // position, and its choice must have come back with it.
                            chosenAgain = GetListBoxSel(list(), kLast);
                            Click(IDOK);
                        },
                    }));
    EXPECT_EQ(opened, kCatalogue);
    EXPECT_EQ(count, "40000 of 40000 satellites listed");
    EXPECT_STREQ(lastText, "SAT-49999");
    EXPECT_EQ(chosenOpen, 1);
    std::vector<bool> expected(10, false); // SAT-49990 to SAT-49999
    expected.back() = true;
    EXPECT_EQ(filtered, expected);
    EXPECT_EQ(chosenAgain, 1);
    EXPECT_EQ(app.shownCount, 1);
    // SAT-10000 was the one shown at the start. Choosing the last satellite alone replaced it, so
    // it must now be hidden.
    EXPECT_FALSE(Shown(Sat("SAT-10000")));
    EXPECT_TRUE(Shown(Sat("SAT-49999")));
    EXPECT_EQ(app.selectedSat, SatIdOf(Sat("SAT-49999"))) << "one shown alone is selected";
}
