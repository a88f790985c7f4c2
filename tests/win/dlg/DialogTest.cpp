// The dialog manager driven as a person would: a modal dialog and its owner, Tab order,
// Enter and Escape, radio buttons by arrow, mnemonics, a limited edit, numbers by id.
#include "LayerFixture.h"
#include "SampleDialog.h"

#include <string>
#include <vector>

namespace {

// What RECORDINGDLG has observed and the result it should end with. A dialog procedure is a plain
// function that gets no pointer to the test, so the two share this through the file-scope object
// below, which SetUp replaces before each test.
struct Seen {
    std::vector<std::pair<int, int>> commands; // id, notification code
    int endWith = 0;                           // EndDialog result on IDOK / IDCANCEL
};
Seen seen;

// Records each command before acting on it, so a command that closes the dialog is in the list
// too. OK and Cancel end with opposite signs: with endWith = 7, OK gives 7 and Cancel gives -7.
// With endWith left at 0 the two results cannot be told apart.
BOOL RECORDINGDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // The whole wParam is the control id and the high word of lParam is the notification code,
        // the 16-bit Windows packing. Win32 puts both in wParam, so do not copy that form here.
        seen.commands.push_back({wParam, HIWORD(static_cast<DWORD>(lParam))});
        if (wParam == IDOK) EndDialog(dialog, seen.endWith);
        if (wParam == IDCANCEL) EndDialog(dialog, -seen.endWith);
        return TRUE;
    default: return FALSE;
    }
}

class DialogTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        seen = Seen{};
    }
    // Pumps before returning, so that a test's own input comes after the messages of creating and
    // showing the dialog. Nothing here runs a modal loop; the test must feed queued keys through
    // RunDialogInput.
    HWND OpenModeless() {
        HWND dialog = CreateDialogIndirect(0, &kSampleDialog, owner, RECORDINGDLG);
        ShowWindow(dialog, SW_SHOW);
        HeadlessPump();
        return dialog;
    }
    // Hands the queued input to the dialog as the program's loop does.
    static void RunDialogInput(HWND dialog) {
        MSG msg;
        // PeekMessage returns zero on an empty queue, so the loop ends when the input is used up,
        // where GetMessage would wait for more.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // IsDialogMessage carries out the keyboard interface: Tab, Enter, Escape, arrows and
            // mnemonics. A message it has taken must not be dispatched again, or the key would act
            // twice.
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    // Matches on the id alone, whatever the notification code, and looks at everything recorded
    // since the list was last cleared. A test that asks about one particular key clears
    // seen.commands first.
    static bool SawCommand(int id) {
        for (const auto& c : seen.commands) {
            if (c.first == id) return true;
        }
        return false;
    }
};

// DialogBoxIndirect does not return until EndDialog, so the steps are handed over beforehand and
// run from inside the dialog's own loop when it is idle.
TEST_F(DialogTest, ModalDialogReturnsItsResultAndKeepsInputFromTheOwner) {
    seen.endWith = 42;
    // Filled in by the first step, because the handle exists only while the modal call below is
    // running. The later steps and the last check share it by reference.
    HWND dialog = 0;
    Script({
        [&] { dialog = GetActiveWindow(); },
        [&] { HeadlessClick(600, 460); }, // on the owner, outside the dialog
        [&] { HeadlessText("x"); },
        [&] {
            EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner is disabled while the dialog runs";
            ClickOn(GetDlgItem(dialog, IDOK));
        },
    });
    int result = DialogBoxIndirect(0, &kSampleDialog, owner, RECORDINGDLG);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ownerInput.empty()) << "the owner took input during the modal dialog";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
}

// OK asks a question first and ends the dialog with 1 only on Yes. After No the dialog simply
// stays open, and Cancel ends it with 0.
BOOL ASKINGDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    if (wParam == IDOK) {
        // The box runs its own modal loop inside this WM_COMMAND, so the handler is suspended here
        // until the box is answered and two modal loops are nested meanwhile.
        int answer = MessageBox(dialog, "PELIK.SAT not found - Create new file?", "PELIK",
                                MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES) EndDialog(dialog, 1);
    }
    if (wParam == IDCANCEL) EndDialog(dialog, 0);
    return TRUE;
}

// Goes round the question twice: Enter opens the box, N returns to the dialog, Enter opens it
// again and Y ends both. Each step waits for the loop that the step before it brought up, so their
// order matters.
TEST_F(DialogTest, ABoxOverADialogAndTheDialogByItsNumber) {
    static const DialogTemplate* const registered = &kSampleDialog;
    // The number must match the one given to DialogBox below. 99 is left unregistered to show the
    // failure result.
    RegisterTemplateResource(RT_DIALOG, MAKEINTRESOURCE(4), registered);
    HWND dialog = 0;
    bool dialogDisabledUnderBox = false;
    Script({
        [&] {
            dialog = GetActiveWindow();
            HeadlessKey(VK_RETURN);
        },
        [&] {
            // Kept in a variable and checked after the dialog has ended. It starts as false, so
            // the check also fails if this step never ran.
            dialogDisabledUnderBox = !IsWindowEnabled(dialog);
            HeadlessKey('N');
        },
        [&] {
            EXPECT_TRUE(IsWindowEnabled(dialog)) << "the dialog takes input again after No";
            EXPECT_EQ(GetActiveWindow(), dialog);
            HeadlessKey(VK_RETURN);
        },
        [] { HeadlessKey('Y'); },
    });
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(4), owner, ASKINGDLG), 1);
    EXPECT_TRUE(dialogDisabledUnderBox);
    // An ASSERT, because the next two lines index the log and must not run with fewer than two
    // entries.
    ASSERT_EQ(MessageBoxLog().size(), 2u);
    EXPECT_EQ(MessageBoxLog()[0].result, IDNO);
    EXPECT_EQ(MessageBoxLog()[1].result, IDYES);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner is active again";
    // ASKINGDLG itself can end only with 0 or 1, so -1 can come only from the failed lookup.
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(99), owner, ASKINGDLG), -1) << "no such template";
}

// Three ways to close the dialog, each of which must arrive as IDCANCEL. With endWith = 7 only
// Cancel gives -7; OK would give 7 and a dialog that was never created -1.
TEST_F(DialogTest, EscapeAndTheCloseBoxAreCancel) {
    seen.endWith = 7;
    Script({[] { HeadlessKey(VK_ESCAPE); }});
    EXPECT_EQ(DialogBoxIndirect(0, &kSampleDialog, owner, RECORDINGDLG), -7);
    Script({[] { HeadlessKey(VK_F4, MK_ALT); }});
    EXPECT_EQ(DialogBoxIndirect(0, &kSampleDialog, owner, RECORDINGDLG), -7) << "Alt+F4";
    Script({[] {
        RECT frame;
        GetWindowRect(GetActiveWindow(), &frame);
        int box = GetSystemMetrics(SM_CXSIZE);
        // Aims at the middle of the box at the left end of the caption: one pixel of frame, then
        // half the box size. With the frame at x = 100 and a box of 20, the click lands at 111.
        HeadlessClick(frame.left + 1 + box / 2, frame.top + 1 + box / 2);
    }});
    EXPECT_EQ(DialogBoxIndirect(0, &kSampleDialog, owner, RECORDINGDLG), -7)
        << "the close box of the caption";
}

TEST_F(DialogTest, InitialFocusIsTheFirstTabStopWithItsTextSelected) {
    HWND dialog = OpenModeless();
    HWND name = GetDlgItem(dialog, kSampleName);
    EXPECT_EQ(GetFocus(), name);
    // EM_GETSEL packs the start of the selection in the low word and its end in the high word. The
    // end is the position after the last selected character, so seven letters give 0 and 7.
    DWORD sel = static_cast<DWORD>(SendMessage(name, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 7) << "the whole of \"Station\" is selected";
}

TEST_F(DialogTest, TabVisitsTheTabStopsInOrderAndShiftTabGoesBack) {
    HWND dialog = OpenModeless();
    // Focus starts in the name edit, so the list begins with the control after it and ends with
    // the edit itself, which proves that Tab wraps. Of the radio buttons only the first is a stop
    // here; the others are reached by arrow.
    const int order[] = {kSampleList, kSampleRadio1, kSampleCheck, IDOK,
                         IDCANCEL,    kSampleApply,  kSampleName};
    for (int id : order) {
        HeadlessKey(VK_TAB);
        // The queue is emptied after each key, so that focus can be checked at every stop and not
        // just at the end.
        RunDialogInput(dialog);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, id)) << "Tab to control " << id;
    }
    HeadlessKey(VK_TAB, MK_SHIFT);
    RunDialogInput(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleApply)) << "Shift+Tab wraps back";
}

TEST_F(DialogTest, EnterChoosesTheDefaultButtonOrTheFocusedOne) {
    HWND dialog = OpenModeless();
    seen.commands.clear();
    HeadlessKey(VK_RETURN);
    RunDialogInput(dialog);
    EXPECT_TRUE(SawCommand(IDOK)) << "Enter in the edit: the default button";
    // Without this second clearing, the IDOK recorded by the first Enter would make the last check
    // fail.
    seen.commands.clear();
    SetFocus(GetDlgItem(dialog, kSampleApply));
    HeadlessKey(VK_RETURN);
    RunDialogInput(dialog);
    EXPECT_TRUE(SawCommand(kSampleApply)) << "Enter on a push button: that one";
    EXPECT_FALSE(SawCommand(IDOK));
}

TEST_F(DialogTest, ArrowsMoveThroughARadioGroupAndChooseAsTheyGo) {
    HWND dialog = OpenModeless();
    // Fixes the starting point: the first button checked and the other two not, so each later
    // state is due to the arrows alone.
    CheckRadioButton(dialog, kSampleRadio1, kSampleRadio3, kSampleRadio1);
    SetFocus(GetDlgItem(dialog, kSampleRadio1));
    HeadlessKey(VK_DOWN);
    RunDialogInput(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleRadio2));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleRadio2), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleRadio1), BST_UNCHECKED);
    HeadlessKey(VK_DOWN);
    // Two more moves from the second button: to the third, then past the end of the group to the
    // first.
    HeadlessKey(VK_DOWN);
    RunDialogInput(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleRadio1)) << "the group wraps round";
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleRadio1), BST_CHECKED);
    EXPECT_TRUE(SawCommand(kSampleRadio2)) << "each move is a click for the dialog procedure";
}

TEST_F(DialogTest, MnemonicsWithAltAlwaysAndAloneOutsideAnEdit) {
    HWND dialog = OpenModeless();
    HeadlessKey('T', MK_ALT);
    RunDialogInput(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSampleCheck), BST_CHECKED) << "Alt+T from the edit";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleCheck));
    SetFocus(GetDlgItem(dialog, kSampleName));
    // Emptied so that the typed letter is the edit's entire text when it is read back.
    SetDlgItemText(dialog, kSampleName, "");
    HeadlessText("a");
    RunDialogInput(dialog);
    EXPECT_FALSE(SawCommand(kSampleApply)) << "in the edit a letter is typed, not a mnemonic";
    char text[8];
    GetDlgItemText(dialog, kSampleName, text, sizeof text);
    EXPECT_STREQ(text, "a");
    // The same letter as before, now with focus on a check box, which has no use for typed
    // characters. Only the focus differs between the two cases.
    SetFocus(GetDlgItem(dialog, kSampleCheck));
    HeadlessText("a");
    RunDialogInput(dialog);
    EXPECT_TRUE(SawCommand(kSampleApply)) << "outside an edit the letter alone clicks Apply";
    HeadlessText("n");
    RunDialogInput(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSampleName))
        << "a label's mnemonic: the edit after it";
}

TEST_F(DialogTest, TypingIntoALimitedEditStopsAtTheLimitAndBeeps) {
    HWND dialog = OpenModeless();
    HWND name = GetDlgItem(dialog, kSampleName);
    SendMessage(name, EM_LIMITTEXT, 5, 0);
    SetDlgItemText(dialog, kSampleName, "");
    // Cleared after the text is set, so that a notification from SetDlgItemText is not counted
    // among those of the typing.
    seen.commands.clear();
    // The counter is a running total, so the test compares the difference: seven letters less the
    // five allowed leave two beeps.
    unsigned beeps = MessageBeepCount();
    HeadlessText("abcdefg");
    RunDialogInput(dialog);
    char text[16];
    EXPECT_EQ(GetDlgItemText(dialog, kSampleName, text, sizeof text), 5);
    EXPECT_STREQ(text, "abcde");
    EXPECT_EQ(MessageBeepCount() - beeps, 2u) << "one beep for each key past the limit";
    int changes = 0;
    for (const auto& c : seen.commands)
        changes += c.first == kSampleName && c.second == EN_CHANGE;
    EXPECT_EQ(changes, 5) << "EN_CHANGE after each character taken";

    // Starting from "abcde": Home puts the caret at 0, the two Shift+Rights select "ab", Delete
    // leaves "cde", and Backspace from the end leaves "cd".
    HeadlessKey(VK_HOME);
    HeadlessKey(VK_RIGHT, MK_SHIFT);
    HeadlessKey(VK_RIGHT, MK_SHIFT);
    HeadlessKey(VK_DELETE);
    HeadlessKey(VK_END);
    HeadlessKey(VK_BACK);
    RunDialogInput(dialog);
    GetDlgItemText(dialog, kSampleName, text, sizeof text);
    EXPECT_STREQ(text, "cd") << "Shift+Right selected \"ab\", Delete took it, Backspace the e";
    // A size of 2 has room for one character and the terminator. The return value counts the
    // copied characters without the terminator.
    EXPECT_EQ(GetDlgItemText(dialog, kSampleName, text, 2), 1) << "the buffer size is kept";
    EXPECT_STREQ(text, "c");
}

// Each row is one text and one way of reading it. A failed reading must give 0 as well as a FALSE
// flag, since 0 alone could also be a number that was typed.
TEST_F(DialogTest, NumbersReadFromAnEditFitSixteenBits) {
    HWND dialog = OpenModeless();
    struct Row {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        int value;
        const char* why;
    };
    const Row rows[] = {
        {"  1269", FALSE, TRUE, 1269, "leading blanks are skipped"},
        {"65535", FALSE, TRUE, 65535, "the largest unsigned value"},
        {"65536", FALSE, FALSE, 0, "one past it does not fit"},
        {"40000", TRUE, FALSE, 0, "signed values end at 32767"},
        {"-32768", TRUE, TRUE, -32768, "the smallest signed value"},
        {"-5", FALSE, FALSE, 0, "no sign for an unsigned number"},
        {"12ab", FALSE, FALSE, 0, "letters after the digits"},
        {"", FALSE, FALSE, 0, "nothing typed"},
        {"7 ", FALSE, TRUE, 7, "trailing blanks are fine"},
    };
    for (const Row& row : rows) {
        SetDlgItemText(dialog, kSampleName, row.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails in every row.
        BOOL translated = -1;
        UINT value = GetDlgItemInt(dialog, kSampleName, &translated, row.isSigned);
        EXPECT_EQ(translated, row.translated) << row.why;
        // The function returns an unsigned type even for a signed reading; the cast brings back
        // the sign, as for -32768.
        EXPECT_EQ(static_cast<int>(value), row.value) << row.why;
    }
    // The value travels as unsigned, and the TRUE at the end makes it be written as -20 and not as
    // a large positive number.
    SetDlgItemInt(dialog, kSampleName, static_cast<UINT>(-20), TRUE);
    char text[16];
    GetDlgItemText(dialog, kSampleName, text, sizeof text);
    EXPECT_STREQ(text, "-20");
}

constexpr int kStatus = 1286;
constexpr int kTilted = 1287;
constexpr UINT kStatusTimer = 3;
// At file scope because TRACKINGDLG has no other place for its state. The test sets it to 0 before
// creating the dialog.
int ticks = 0;

BOOL TRACKINGDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_TIMER:
        if (wParam != kStatusTimer) return FALSE;
        ++ticks;
        // Odd ticks write two lines and even ticks one, so the text after two ticks shows both
        // that the second arrived and that it replaced the longer text completely.
        SetDlgItemText(dialog, kStatus, ticks % 2 != 0 ? "Az: No ant.\nEl: No ant." : "Az: 12");
        return TRUE;
    case WM_COMMAND:
        seen.commands.push_back({wParam, 0});
        // A modeless dialog is ended with DestroyWindow; EndDialog belongs to dialogs run by a
        // modal loop. OK is only recorded here and leaves the dialog open.
        if (wParam == IDCANCEL) DestroyWindow(dialog);
        return TRUE;
    default: return FALSE;
    }
}

// The group box has id -1 because nothing addresses it. TILTED is a BS_CHECKBOX and not an
// automatic one, so a click only notifies the dialog and changes no mark.
constexpr DialogItemTemplate kTrackingItems[] = {
    {"button", "Ant. Status:", -1, 5, 3, 62, 50, BS_GROUPBOX},
    {"static", "", kStatus, 7, 14, 58, 36, SS_LEFT},
    {"button", "TILTED", kTilted, 41, 86, 47, 12, BS_CHECKBOX | WS_TABSTOP},
    {"button", "OK", IDOK, 27, 111, 25, 15, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"button", "End", IDCANCEL, 62, 111, 25, 15, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kTrackingDialog = DialogOf(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                                    41, 42, 115, 134, "Tracking ", kTrackingItems);

TEST_F(DialogTest, AModelessDialogWithATimerAndAPlainCheckBox) {
    ticks = 0;
    HWND dialog = CreateDialogIndirect(0, &kTrackingDialog, owner, TRACKINGDLG);
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "WS_VISIBLE in the template shows it";
    ASSERT_NE(SetTimer(dialog, kStatusTimer, 2000), 0u);
    // With a period of 2000 ms the ticks fall at 2000 and 4000. Stopping at 4100 leaves a margin
    // after the second and is well short of the third at 6000.
    HeadlessRunFor(4100);
    EXPECT_EQ(ticks, 2);
    char text[64];
    GetDlgItemText(dialog, kStatus, text, sizeof text);
    EXPECT_STREQ(text, "Az: 12");
    ClickOn(GetDlgItem(dialog, kTilted));
    HeadlessPump();
    EXPECT_TRUE(SawCommand(kTilted));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kTilted), BST_UNCHECKED)
        << "a plain check box waits for its dialog to check it";
    HeadlessKey(VK_ESCAPE);
    RunDialogInput(dialog);
    EXPECT_FALSE(IsWindow(dialog)) << "Escape is End, which destroys the modeless dialog";
}

// Neither item has the id IDOK or the default button style. Enter in the edit must still send
// IDOK, although no such control exists.
TEST_F(DialogTest, EnterWithoutADefaultButtonIsOk) {
    static constexpr DialogItemTemplate kItems[] = {
        {"edit", "", 10, 4, 4, 40, 12, WS_BORDER | WS_TABSTOP},
        {"button", "Go", 11, 4, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    };
    static constexpr DialogTemplate kPlain =
        DialogOf(WS_POPUP | WS_DLGFRAME, 10, 10, 60, 40, nullptr, kItems);
    HWND dialog = CreateDialogIndirect(0, &kPlain, owner, RECORDINGDLG);
    ShowWindow(dialog, SW_SHOW);
    HeadlessPump();
    HeadlessKey(VK_RETURN);
    RunDialogInput(dialog);
    EXPECT_TRUE(SawCommand(IDOK));
}

TEST_F(DialogTest, DialogUnitsFollowTheSystemFont) {
    HWND dialog = OpenModeless();
    DWORD units = GetDialogBaseUnits();
    // One base unit is 4 dialog units wide and 8 high, so the corner (4, 8) must map to exactly
    // the two words of GetDialogBaseUnits.
    RECT r = {4, 8, 8, 16};
    MapDialogRect(dialog, &r);
    EXPECT_EQ(r.left, LOWORD(units));
    EXPECT_EQ(r.top, HIWORD(units));
    RECT client;
    GetClientRect(dialog, &client);
    // The template's size is that of the client area, without frame and caption. With base units
    // of 8 by 16, 200 by 142 dialog units become 400 by 284 pixels.
    EXPECT_EQ(client.right, 200 * LOWORD(units) / 4);
    EXPECT_EQ(client.bottom, 142 * HIWORD(units) / 8);
}

} // namespace
