// Message boxes answered as a person would, by key and by click, and seen by a test's
// observer and in the log.
#include "LayerFixture.h"

#include <string>

namespace {

// The tests call MessageBox, which does not return until the box is answered, so the answer is
// scripted beforehand and given from inside the box's loop. A step finds the box as the active
// window and its buttons by their ids. An observer may answer in place of the loop, and the log
// records the boxes either way.
class MessageBoxTest : public LayerTest {
  protected:
    // The box on the screen: the active window while its loop runs.
    static HWND Box() { return GetActiveWindow(); }
    // Gives 0 when the box has no button with this id, which the layout test uses to count
    // buttons.
    static HWND Button(int id) { return GetDlgItem(Box(), id); }
};

TEST_F(MessageBoxTest, KeysAnswerTheBox) {
    struct Row {
        UINT style;
        int key;
        int expected;
        const char* why;
    };
    // Several rows put the default button and the expected answer at odds: Y must give Yes
    // although No is the default, so a mnemonic does not simply press the default.
    const Row rows[] = {
        {MB_OK | MB_ICONHAND, VK_RETURN, IDOK, "Enter: the only button"},
        {MB_OK, VK_ESCAPE, IDOK, "Escape on a box with OK alone"},
        {MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES, "Enter: the first button is the default"},
        {MB_YESNO | MB_ICONQUESTION, VK_ESCAPE, IDNO, "Escape without Cancel: No"},
        {MB_YESNO, 'N', IDNO, "the mnemonic of No"},
        {MB_YESNO | MB_DEFBUTTON2, 'Y', IDYES, "the mnemonic of Yes"},
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO, "the second button as default"},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, VK_ESCAPE, IDCANCEL, "Escape: Cancel"},
        {MB_YESNOCANCEL | MB_ICONASTERISK, VK_ESCAPE, IDCANCEL, "Escape: Cancel before No"},
    };
    for (const Row& row : rows) {
        // Copied into a local so that the step holds the key by value.
        int key = row.key;
        Script({[key] { HeadlessKey(key); }});
        EXPECT_EQ(MessageBox(owner, "Line one\nLine two", "PELIK: Error", row.style), row.expected)
            << row.why;
        // The owner is disabled while the box is up and has to be usable again afterwards.
        EXPECT_TRUE(IsWindowEnabled(owner)) << row.why;
    }
}

TEST_F(MessageBoxTest, ClicksAnswerTheBoxAndTheOwnerWaits) {
    // The first two steps try to reach the owner by click and by text; the third ends the box,
    // without which MessageBox would not return.
    Script({
        [this] { ClickOn(owner); },
        [] { HeadlessText("x"); },
        [] { ClickOn(Button(IDNO)); },
    });
    EXPECT_EQ(MessageBox(owner, "PELIK.SAT not found - Create new file?", "PELIK",
                         MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_TRUE(ownerInput.empty()) << "the owner took input while the box was open";
    Script({[] { ClickOn(Button(IDYES)); }});
    EXPECT_EQ(MessageBox(0, "Create?", "PELIK", MB_YESNO), IDYES) << "a box without owner";
}

TEST_F(MessageBoxTest, TheObserverSeesEveryBoxAndMayAnswerIt) {
    std::string seenText;
    std::string seenCaption;
    SetMessageBoxObserver([&](HWND, const char* text, const char* caption, UINT) {
        seenText = text;
        seenCaption = caption;
        return IDOK;
    });
    // No step is scripted: the observer's return value becomes the result.
    EXPECT_EQ(MessageBox(0, "No more timers available", nullptr, MB_OK | MB_ICONHAND), IDOK);
    EXPECT_EQ(seenText, "No more timers available");
    EXPECT_EQ(seenCaption, "Error") << "a box the program gives no caption is captioned Error";
    EXPECT_FALSE(HeadlessDeadlocked()) << "answered at once, no loop ran";
    // The observer refers to locals of this test and would also answer the next box, which is
    // meant to be answered by Enter.
    SetMessageBoxObserver(nullptr);

    Script({[] { HeadlessKey(VK_RETURN); }});
    MessageBox(owner, "Not enough memory !", "3", MB_ICONEXCLAMATION);
    const std::vector<MessageBoxInfo>& log = MessageBoxLog();
    // The box answered by the observer is logged as well as the one that ran its loop.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "Error");
    EXPECT_EQ(log[0].result, IDOK);
    EXPECT_EQ(log[1].owner, owner);
    EXPECT_EQ(log[1].text, "Not enough memory !");
    EXPECT_EQ(log[1].caption, "3");
    // The style holds no button bits, which means a lone OK button, so Enter gives IDOK.
    EXPECT_EQ(log[1].style, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(log[1].result, IDOK);
}

TEST_F(MessageBoxTest, TheBoxFitsItsLinesAndButtons) {
    RECT place{};
    int buttons = 0;
    Script({[&] {
        // Measured inside the step, because the window is gone once MessageBox returns.
        GetWindowRect(Box(), &place);
        for (int id : {IDYES, IDNO, IDCANCEL})
            buttons += Button(id) != 0;
        HeadlessKey(VK_ESCAPE);
    }});
    MessageBox(owner, "A rather long first line of text\nand a second", "Caption",
               MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(buttons, 3);
    DWORD units = GetDialogBaseUnits();
    // The first line has 32 characters, and the low word of the base units is the average
    // character width.
    EXPECT_GT(place.right - place.left, 32 * LOWORD(units)) << "wide enough for the first line";
    // Two lines of text plus a button 14 dialog units high, a vertical unit being an eighth of the
    // character height. At a height of 16 that is 32 + 28 = 60 pixels.
    EXPECT_GT(place.bottom - place.top, 2 * HIWORD(units) + 14 * HIWORD(units) / 8);
    // A tolerance of 1 absorbs the halving of an odd sum.
    EXPECT_NEAR((place.left + place.right) / 2, 320, 1) << "centred on the screen";
}

} // namespace
