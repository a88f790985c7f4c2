// The controls one by one: buttons and their notification, the edit's caret, mouse and
// scrolling, static texts and icons.
#include "LayerFixture.h"
#include "SampleDialog.h"
#include "win/dlg/Controls.h"

#include <string>
#include <vector>

namespace {

// One WM_COMMAND unpacked from the 16-bit layout: wParam is the id alone, and lParam holds the
// control's handle in its low word and the notification code in its high word.
struct Command {
    WORD id;
    HWND control;
    WORD code;
};
// These three globals link the free dialog procedure with the tests: it writes commands and
// initFocus, and reads initAnswer.
std::vector<Command> commands;
WPARAM initFocus = 0;
BOOL initAnswer = TRUE;

// Records commands and answers TRUE to all of them, OK and Cancel included, without ending the
// dialog, so a dialog stays open whatever a test presses.
BOOL CONTROLDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        initFocus = wParam;
        // A FALSE answer to WM_INITDIALOG tells the dialog manager to leave the focus where the
        // procedure put it, so that case has to set the focus itself.
        if (!initAnswer) SetFocus(GetDlgItem(dialog, kSampleList));
        return initAnswer;
    case WM_COMMAND:
        commands.push_back({wParam, static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam))),
                            HIWORD(static_cast<DWORD>(lParam))});
        return TRUE;
    default: return FALSE;
    }
}

class ControlTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        commands.clear();
        // One test turns this to FALSE, and the global would carry that into the next test.
        initAnswer = TRUE;
    }
    // Makes the dialog modeless, so the test's own code goes on running while it is open. It also
    // sets the member that Input and Text work on, so it or an equivalent assignment must come
    // first.
    HWND Open() {
        dialog = CreateDialogIndirect(0, &kSampleDialog, owner, CONTROLDLG);
        ShowWindow(dialog, SW_SHOW);
        HeadlessPump();
        return dialog;
    }
    void Input() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // Gives Tab, Space and mnemonics their dialog meaning. When it returns nonzero it has
            // already dealt with the message, and dispatching that again would handle the key
            // twice.
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    std::string Text(int id) {
        // Holds 127 characters and the terminator; the test of the longest text therefore asks for
        // the length instead.
        char text[128];
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // Looks through everything recorded since SetUp, so a click from an earlier step of the same
    // test counts too.
    bool Clicked(int id) const {
        for (const Command& c : commands) {
            if (c.id == id && c.code == BN_CLICKED) return true;
        }
        return false;
    }
    HWND dialog = 0;
};

TEST_F(ControlTest, AClickNotifiesWithTheControlAndTheCode) {
    Open();
    HWND check = GetDlgItem(dialog, kSampleCheck);
    ClickOn(check);
    HeadlessPump();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().id, kSampleCheck);
    EXPECT_EQ(commands.back().control, check) << "the control in LOWORD(lParam)";
    EXPECT_EQ(commands.back().code, BN_CLICKED) << "the code in HIWORD(lParam)";
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleCheck), BST_CHECKED) << "an automatic check box";
    ClickOn(check);
    HeadlessPump();
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleCheck), BST_UNCHECKED);
}

TEST_F(ControlTest, APressReleasedOffTheButtonDoesNotClick) {
    Open();
    HWND apply = GetDlgItem(dialog, kSampleApply);
    POINT p = CentreOf(apply);
    HeadlessMouseDown(p.x, p.y);
    // The press has to be handled before the move is queued, or the pushed state could not be seen
    // in between.
    HeadlessPump();
    EXPECT_NE(SendMessage(apply, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u) << "shown pushed";
    // Forty pixels below the centre is off the button. The release there must clear the pushed
    // state without sending BN_CLICKED.
    HeadlessMouseMove(p.x, p.y + 40);
    HeadlessMouseUp(p.x, p.y + 40);
    HeadlessPump();
    EXPECT_FALSE(Clicked(kSampleApply));
    EXPECT_EQ(SendMessage(apply, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);
}

TEST_F(ControlTest, ADisabledButtonIsGrayAndTakesNoClick) {
    Open();
    HWND apply = GetDlgItem(dialog, kSampleApply);
    HeadlessPump();
    Surface enabled = WindowSurfaceCopy(apply, true);
    EnableWindow(apply, FALSE);
    HeadlessPump();
    Surface disabled = WindowSurfaceCopy(apply, true);
    EXPECT_NE(enabled.pixels, disabled.pixels) << "the text is drawn gray";
    ClickOn(apply);
    HeadlessPump();
    EXPECT_FALSE(Clicked(kSampleApply));
    // A letter without Alt acts as a mnemonic only while the focused control does not want
    // characters itself. A check box does not, whereas an edit would take the letter as text.
    SetFocus(GetDlgItem(dialog, kSampleCheck));
    HeadlessText("a");
    Input();
    EXPECT_FALSE(Clicked(kSampleApply)) << "nor by its mnemonic";
    // FALSE asks for the next tab stop rather than the previous one; the search skips disabled
    // controls and wraps round at the end.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDCANCEL), FALSE),
              GetDlgItem(dialog, kSampleName))
        << "Tab passes it by";
}

TEST_F(ControlTest, SpaceActivatesTheFocusedButton) {
    Open();
    SetFocus(GetDlgItem(dialog, kSampleApply));
    HeadlessKey(VK_SPACE);
    Input();
    EXPECT_TRUE(Clicked(kSampleApply));
    SetFocus(GetDlgItem(dialog, kSampleRadio3));
    HeadlessKey(VK_SPACE);
    Input();
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleRadio3), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleRadio1), BST_UNCHECKED)
        << "an automatic radio button clears the others of its group";
}

TEST_F(ControlTest, TabIntoARadioGroupLandsOnTheCheckedButton) {
    Open();
    // Checks the second button and clears the rest of the range, so landing on the first button of
    // the group would show up as a failure.
    CheckRadioButton(dialog, kSampleRadio1, kSampleRadio3, kSampleRadio2);
    SetFocus(GetDlgItem(dialog, kSampleList));
    HeadlessKey(VK_TAB);
    Input();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleRadio2));
}

TEST_F(ControlTest, InitDialogNamesTheFirstTabStopAndFalseKeepsTheFocusAlone) {
    Open();
    // The wParam of WM_INITDIALOG is the control that gets the focus if the procedure answers
    // TRUE.
    EXPECT_EQ(initFocus, GetDlgItem(dialog, kSampleName));
    DestroyWindow(dialog);
    initAnswer = FALSE;
    // Moves the focus out first, so that only the second dialog's procedure can have put it on the
    // list.
    SetFocus(owner);
    Open();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleList))
        << "the procedure set the focus itself and said so";
}

TEST_F(ControlTest, TheEditCaretFollowsClicksAndKeys) {
    Open();
    HWND name = GetDlgItem(dialog, kSampleName);
    SetDlgItemText(dialog, kSampleName, "abcdef");
    RECT r;
    GetWindowRect(name, &r);
    // The average character width in pixels. With a cell of 8, the click below lies 2 * 8 + 2 = 18
    // pixels into the text, past the 1 + 2 pixels allowed for its inset. The gaps are at 16 and
    // 24, so the caret goes to 2.
    int cell = LOWORD(GetDialogBaseUnits());
    // Clicks land between characters: the caret goes to the nearer gap.
    HeadlessClick(r.left + 1 + 2 + 2 * cell + cell / 4, (r.top + r.bottom) / 2);
    HeadlessPump();
    // EM_GETSEL packs the start in the low word and the end in the high word; equal halves mean a
    // bare caret with nothing selected.
    EXPECT_EQ(SendMessage(name, EM_GETSEL, 0, 0), MAKELONG(2, 2));
    HeadlessText("X");
    Input();
    EXPECT_EQ(Text(kSampleName), "abXcdef");
    POINT p = CentreOf(name);
    HeadlessDoubleClick(p.x, p.y);
    HeadlessPump();
    EXPECT_EQ(SendMessage(name, EM_GETSEL, 0, 0), MAKELONG(0, 7)) << "a double click selects all";
    HeadlessText("9");
    Input();
    EXPECT_EQ(Text(kSampleName), "9") << "typing replaces the selection";
    // The 16-bit form of EM_SETSEL carries both ends in lParam, and an end of 0xFFFF reaches past
    // any text here, so everything is selected.
    SendMessage(name, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    HeadlessKey(VK_LEFT);
    Input();
    EXPECT_EQ(SendMessage(name, EM_GETSEL, 0, 0), MAKELONG(0, 0))
        << "Left on a selection goes to its start";
}

TEST_F(ControlTest, ALongTextScrollsToKeepTheCaretInView) {
    Open();
    HWND name = GetDlgItem(dialog, kSampleName);
    SetFocus(name);
    SetDlgItemText(dialog, kSampleName, "");
    std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    HeadlessText(typed.c_str());
    Input();
    EXPECT_EQ(Text(kSampleName), typed) << "an autoscrolling edit takes more than it shows";
    HeadlessPump();
    Surface atEnd = WindowSurfaceCopy(name, true);
    HeadlessKey(VK_HOME);
    Input();
    HeadlessPump();
    Surface atHome = WindowSurfaceCopy(name, true);
    EXPECT_NE(atEnd.pixels, atHome.pixels) << "the view scrolled to the end, and Home back";
    // Only the first three letters are kept, which gives a picture of the same beginning in a text
    // that needs no scrolling.
    SetDlgItemText(dialog, kSampleName, typed.substr(0, 3).c_str());
    HeadlessPump();
    Surface shortText = WindowSurfaceCopy(name, true);
    // Counts equal pixels in the leftmost 12 columns only, since further right the long text goes
    // on where the short one has ended. Both pictures are of the same window, so one index serves
    // for both.
    std::size_t firstColumns = 0;
    for (int y = 0; y < atHome.height; ++y) {
        for (int x = 0; x < 12; ++x) {
            std::size_t i = static_cast<std::size_t>(y * atHome.width + x);
            firstColumns += atHome.pixels[i] == shortText.pixels[i];
        }
    }
    EXPECT_EQ(firstColumns, static_cast<std::size_t>(12 * atHome.height))
        << "at Home the text starts where a short text starts";
}

TEST_F(ControlTest, TheLongestTextAnEditTakes) {
    Open();
    HWND name = GetDlgItem(dialog, kSampleName);
    // A limit of 0 asks for the largest one the edit allows, not for an empty text.
    SendMessage(name, EM_LIMITTEXT, 0, 0);
    std::string longest(40000, 'x');
    SetDlgItemText(dialog, kSampleName, longest.c_str());
    EXPECT_EQ(SendMessage(name, WM_GETTEXTLENGTH, 0, 0), 32766) << "cut to the largest limit";
    SetFocus(name);
    HeadlessKey(VK_END);
    HeadlessText("y");
    Input();
    EXPECT_EQ(SendMessage(name, WM_GETTEXTLENGTH, 0, 0), 32766) << "no room for more";
    EXPECT_EQ(SendMessage(name, EM_GETSEL, 0, 0), MAKELONG(32766, 32766));
}

TEST_F(ControlTest, StaticTextsShowAmpersandsAndIcons) {
    static const uint8_t kBlack[32 * 4] = {};
    static uint8_t andMask[32 * 4];
    // A clear AND mask makes every pixel opaque and a clear XOR mask makes it black. At one bit
    // per pixel a row of 32 takes 4 bytes, hence 32 * 4.
    for (uint8_t& b : andMask)
        b = 0;
    RegisterIconResource("PELIK", 32, 32, andMask, kBlack);
    static constexpr DialogItemTemplate kItems[] = {
        {"static", "PELIK", -1, 2, 2, 20, 20, SS_ICON},
        {"static", "A&&B", 7, 30, 2, 40, 10, SS_LEFT},
    };
    static constexpr DialogTemplate kAbout =
        DialogOf(WS_POPUP | WS_DLGFRAME, 22, 17, 80, 30, nullptr, kItems);
    dialog = CreateDialogIndirect(0, &kAbout, owner, CONTROLDLG);
    ShowWindow(dialog, SW_SHOW);
    HeadlessPump();
    HWND icon = GetWindow(dialog, GW_CHILD);
    // The icon has the id -1, so it is found as the first child whose id is not the label's 7.
    while (icon != 0 && GetDlgCtrlID(icon) == 7)
        icon = GetWindow(icon, GW_HWNDNEXT);
    ASSERT_NE(icon, 0);
    POINT corner{0, 0};
    ClientToScreen(icon, &corner);
    // Samples the middle of the 32 x 32 icon; the mask drops the top byte, which is not colour.
    EXPECT_EQ(ScreenPixel(corner.x + 16, corner.y + 16) & 0xFFFFFF, 0u) << "the icon is drawn";
    EXPECT_EQ(Text(7), "A&&B") << "the text keeps both; the label shows one";
}

TEST_F(ControlTest, ALineShortenedAtItsStartKeepsAsMuchOfItsEndAsFits) {
    const HDC dc = GetDC(owner);
    // Widths are measured in the font selected into the device context, so this has to precede the
    // first TextWidth.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const std::string path = "/home/user/projects/gui/work";
    const int whole = dlg::TextWidth(dc, path);
    // The widths run from an exact fit, through one pixel too few and half, to room for the dots
    // and just the last letter, and finally to less than the dots themselves.
    for (int width : {whole, whole - 1, whole / 2, dlg::TextWidth(dc, "...k"), 1}) {
        const std::string shown = dlg::ShortenedAtStart(dc, path, width);
        if (width >= whole) {
            EXPECT_EQ(shown, path) << "a text that fits stays whole";
            continue;
        }
        ASSERT_EQ(shown.rfind("...", 0), 0u) << width;
        const std::string end = shown.substr(3);
        EXPECT_EQ(path.substr(path.size() - end.size()), end) << "the text's end, " << width;
        // When not even one character fits, the dots are returned alone although they may be wider
        // than the limit, so the width is checked only if some text is left.
        if (!end.empty()) {
            EXPECT_LE(dlg::TextWidth(dc, shown), width);
        }
        // Proves the result is the longest possible: where "...k" is shown, "...rk" must be too
        // wide.
        EXPECT_GT(dlg::TextWidth(dc, "..." + path.substr(path.size() - end.size() - 1)), width)
            << "one more character would not fit, " << width;
    }
    ReleaseDC(owner, dc);
}

TEST_F(ControlTest, AStaticShortenedAtItsStartShowsTheEndAndKeepsItsText) {
    // Two statics of equal size: the first shortens the path itself, the second is handed the
    // shortened string and serves as the reference picture.
    static constexpr DialogItemTemplate kItems[] = {
        {"static", "", 7, 2, 2, 40, 10, SS_LEFT | SS_NOPREFIX | SS_STARTELLIPSIS},
        {"static", "", 8, 2, 14, 40, 10, SS_LEFT | SS_NOPREFIX},
    };
    static constexpr DialogTemplate kFolder =
        DialogOf(WS_POPUP | WS_DLGFRAME, 22, 17, 60, 30, nullptr, kItems);
    dialog = CreateDialogIndirect(0, &kFolder, owner, CONTROLDLG);
    const std::string path = "/home/user/projects/gui/work";
    SetDlgItemText(dialog, 7, path.c_str());
    RECT client;
    GetClientRect(GetDlgItem(dialog, 7), &client);
    const HDC dc = GetDC(dialog);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // A client rectangle starts at 0, so its right edge is the width available.
    const std::string expected = dlg::ShortenedAtStart(dc, path, client.right);
    ReleaseDC(dialog, dc);
    // If the path fitted, both statics would show it whole and the comparison would prove nothing
    // about shortening.
    ASSERT_NE(expected, path) << "the fixture's path must not fit";
    SetDlgItemText(dialog, 8, expected.c_str());
    ShowWindow(dialog, SW_SHOW);
    HeadlessPump();
    const Surface shortened = WindowSurfaceCopy(GetDlgItem(dialog, 7), true);
    const Surface reference = WindowSurfaceCopy(GetDlgItem(dialog, 8), true);
    EXPECT_EQ(shortened.pixels, reference.pixels) << "drawn as \"" << expected << "\"";
    EXPECT_EQ(Text(7), path) << "the window text stays whole";
}

} // namespace

// A program may make controls in a window of its own before any dialog, menu or box has been
// opened: the layer registers the control classes when they are first asked for.
TEST_F(ControlTest, ControlsCanBeMadeInAPlainWindowBeforeAnyDialog) {
    for (const char* name : {"button", "static", "edit", "listbox"}) {
        const HWND control = CreateWindow(name, "Cancel", WS_CHILD | WS_VISIBLE, 4, 4, 60, 20,
                                          owner, HMENU(7), 0, nullptr);
        ASSERT_NE(control, HWND(0)) << name;
        EXPECT_EQ(GetDlgItem(owner, 7), control) << name;
        // Every control in the loop uses the id 7, so each has to go before the next, or
        // GetDlgItem could find the earlier one.
        DestroyWindow(control);
    }
    EXPECT_EQ(CreateWindow("nosuchclass", "", WS_CHILD, 0, 0, 1, 1, owner, HMENU(8), 0, nullptr),
              HWND(0));
}
