// The receive-frequency dialog, from Options, "Rec.&Freq..." and Ctrl+F.
#include <cstring>

#include "dialogs_Fixture.h"
#include "model/Observer.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/ReceiveFrequencyDialog.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

// Drives the receive-frequency dialog as a person would and checks what it leaves in
// receiveFrequency and shellState. A test hands OpenWithKey a list of steps that click, type and
// read while the dialog is open; the expectations follow once it has closed. Several tests open
// the dialog more than once, and a later opening starts from what the last Ok left, so the order
// of the openings matters. ReadOwnFrequency, which turns the typed text into MHz, is also tested
// alone, without a window.
class ReceiveFrequencyTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_TRUE(Start());
    }
    // The steps are handed over before the key is sent, because the key opens the dialog and they
    // must be waiting by then. The empty idle hook afterwards takes the script out again. Callers
    // wrap the result in ASSERT_TRUE, so they stop before reading variables that no step has
    // filled.
    bool OpenWithKey(std::vector<std::function<void()>> steps) {
        Script(std::move(steps));
        Key('F', MK_CONTROL);
        HeadlessSetIdleHook({});
        return ScriptDone();
    }
    // The band that carries the check mark, 0 for none or more than one.
    static int CheckedBand() {
        int found = 0;
        for (int id : {IDC_BAND_10M, IDC_BAND_2M, IDC_BAND_70CM, IDC_OWN_BAND}) {
            if (!Checked(id)) continue;
            // A second mark gives 0, so a test that expects one band fails instead of accepting
            // the first mark found.
            if (found != 0) return 0;
            found = id;
        }
        return found;
    }
};

TEST_F(ReceiveFrequencyTest, AtStartShowsTwoMetresAndEscapeClosesAsCancel) {
    int band = 0;
    std::string own;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            band = CheckedBand();
            own = ItemText(IDC_OWN_FREQUENCY);
            Shoot(Dialog(), "dialog-recfreq.png");
            // 10 m is chosen but not confirmed, which gives Escape something to discard.
            Click(IDC_BAND_10M);
        },
        [&] { Press(VK_ESCAPE); },
    }));
    EXPECT_EQ(band, IDC_BAND_2M);
    EXPECT_EQ(own, "1269");
    EXPECT_DOUBLE_EQ(receiveFrequency, 145.9) << "Escape takes nothing";
    EXPECT_EQ(shellState.receiveChoice, IDC_BAND_2M)
        << "the button chosen before Escape is forgotten";
    ASSERT_TRUE(OpenWithKey({
        [&] {
            band = CheckedBand();
            Click(IDOK);
        },
    }));
    EXPECT_EQ(band, IDC_BAND_2M) << "the dialog opens as it was left before";
}

TEST_F(ReceiveFrequencyTest, EachBandSetsItsFrequency) {
    struct Row {
        int id;
        double expected;
    };
    // The program starts on 2 m, so with 2 m last each row has to move the mark: 2 m to 10 m, then
    // to 70 cm, then back.
    const Row rows[] = {{IDC_BAND_10M, 29.5}, {IDC_BAND_70CM, 435.3}, {IDC_BAND_2M, 145.9}};
    for (const Row& row : rows) {
        int band = 0;
        ASSERT_TRUE(OpenWithKey({
            [&] { Click(row.id); },
            [&] {
                band = CheckedBand();
                Press(VK_RETURN);
            },
        }));
        EXPECT_EQ(band, row.id) << "the check mark moved";
        EXPECT_DOUBLE_EQ(receiveFrequency, row.expected) << row.id;
    }
}

TEST_F(ReceiveFrequencyTest, AnOwnFrequencyIsTakenFromOneTo32767) {
    // Taking 70 cm first makes 435.3 the value to keep, so a refusal that fell back to the
    // starting 145.9 would show up below.
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_BAND_70CM); },
        [&] { Click(IDOK); },
    }));
    ASSERT_DOUBLE_EQ(receiveFrequency, 435.3);
    const struct {
        const char* typed;
        const char* message;
    } refusals[] = {
        {"145.9125", "At most three decimals (kHz)"},
        {"40000", "Frequency 40000 MHz is not in 0.001 to 32767"},
        {"0", "Frequency 0 MHz is not in 0.001 to 32767"},
        {"abc", "Frequency must be a number of MHz from 0.001 to 32767"},
        {"", "Frequency must be a number of MHz from 0.001 to 32767"},
    };
    for (const auto& refused : refusals) {
        bool stillOpen = false;
        HWND focus = 0;
        HWND edit = 0;
        DWORD selection = 0;
        // The log is emptied for each row, so the two entries expected below come from this row's
        // two clicks on Ok.
        ClearMessageBoxLog();
        ASSERT_TRUE(OpenWithKey({
            [&] { Click(IDC_OWN_BAND); },
            [&] { TypeInto(IDC_OWN_FREQUENCY, refused.typed); },
            [&] { Click(IDOK); },
            [&] {
                // This step runs after the first Ok was refused. It records the state before the
                // second Ok, which must be refused as well; only Escape then closes the dialog.
                stillOpen = GetDlgItem(Dialog(), IDC_OWN_FREQUENCY) != 0;
                focus = GetFocus();
                edit = Item(IDC_OWN_FREQUENCY);
                // EM_GETSEL packs the start of the selection in the low word and its end in the
                // high word. For "40000" that must be 0 and 5: the whole text is selected, so new
                // typing replaces it. For the empty text both are 0.
                selection = static_cast<DWORD>(SendMessage(focus, EM_GETSEL, 0, 0));
                Click(IDOK);
            },
            [&] { Press(VK_ESCAPE); },
        }));
        EXPECT_TRUE(stillOpen) << refused.typed;
        ASSERT_EQ(MessageBoxLog().size(), 2u) << refused.typed << ": once for each Ok";
        EXPECT_EQ(MessageBoxLog()[0].text, refused.message);
        EXPECT_EQ(focus, edit) << refused.typed;
        EXPECT_EQ(LOWORD(selection), 0) << refused.typed;
        EXPECT_EQ(HIWORD(selection), std::strlen(refused.typed)) << refused.typed;
        EXPECT_DOUBLE_EQ(receiveFrequency, 435.3) << refused.typed << " keeps the frequency";
        EXPECT_EQ(shellState.ownFrequency, 1269) << refused.typed;
        EXPECT_EQ(shellState.receiveChoice, IDC_BAND_70CM) << "Escape keeps the earlier choice";
    }
    // The text is left untouched here, so Ok takes 1269: none of the refused texts has survived
    // into this opening.
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_OWN_BAND); },
        [&] { Click(IDOK); },
    }));
    EXPECT_DOUBLE_EQ(receiveFrequency, 1269.0);
    // No click on the own button is needed, because the previous Ok left it chosen.
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_OWN_FREQUENCY, "1296"); },
        [&] { Click(IDOK); },
    }));
    EXPECT_DOUBLE_EQ(receiveFrequency, 1296.0);
    int band = 0;
    std::string own;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            band = CheckedBand();
            own = ItemText(IDC_OWN_FREQUENCY);
            Click(IDOK);
        },
    }));
    EXPECT_EQ(band, IDC_OWN_BAND) << "the dialog opens as it was left";
    EXPECT_EQ(own, "1296");
}

TEST(OwnFrequencyText, ReadsMHzWithUpToThreeDecimals) {
    struct Row {
        const char* text;
        bool accepted;
        double mhz; // when accepted
        const char* why;
    };
    const Row rows[] = {
        {"1269", true, 1269, "whole MHz as ever"},
        {"145.9", true, 145.9, "the program's own default"},
        {"437.525", true, 437.525, "three decimals: kHz"},
        {" 29.5 ", true, 29.5, "blanks around it"},
        {"145.", true, 145, "a point without decimals"},
        {"32767", true, 32767, "the highest"},
        {"0.001", true, 0.001, "the lowest"},
        {"437.5255", false, 0, "a fourth decimal"},
        {"32767.001", false, 0, "above the highest"},
        {"40000", false, 0, "far above it"},
        {"99999999999", false, 0, "more digits than a number holds"},
        {"0", false, 0, "zero"},
        {"0.000", false, 0, "zero with decimals"},
        {"", false, 0, "nothing"},
        {".5", false, 0, "no whole MHz"},
        {"-145", false, 0, "a sign"},
        {"145,9", false, 0, "a comma"},
        {"1.2.3", false, 0, "two points"},
        {"abc", false, 0, "letters"},
    };
    for (const Row& row : rows) {
        // -1 is no valid frequency, so an accepted row passes only if the function has written its
        // result. After a refusal the value is not looked at.
        double mhz = -1;
        EXPECT_EQ(ReadOwnFrequency(row.text, &mhz), row.accepted) << row.why;
        if (row.accepted) {
            EXPECT_DOUBLE_EQ(mhz, row.mhz) << row.why;
        }
    }
}

TEST_F(ReceiveFrequencyTest, ADecimalOwnFrequencyIsTakenAndShownAgain) {
    int room = 0;
    int needed = 0;
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_OWN_BAND); },
        [&] { TypeInto(IDC_OWN_FREQUENCY, "437.525"); },
        [&] {
            // The seven characters and the caret after them fit the edit without scrolling.
            const HWND edit = Item(IDC_OWN_FREQUENCY);
            RECT client;
            GetClientRect(edit, &client);
            const HDC dc = GetDC(edit);
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
            // GetTextExtent returns the width in the low word and the height in the high word; the
            // 1 added is for the caret. The measuring has to happen in a step, while the edit
            // still exists.
            needed = LOWORD(GetTextExtent(dc, "437.525", 7)) + 1;
            ReleaseDC(edit, dc);
            room = client.right - client.left - 4; // the edit's margins of 2 pixels
            Shoot(Dialog(), "dialog-recfreq-decimal.png");
            Click(IDOK);
        },
    }));
    EXPECT_GE(room, needed);
    EXPECT_DOUBLE_EQ(receiveFrequency, 437.525);
    std::string own;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            // The own button is still chosen from the last opening, so typing 145.9 and Ok is
            // enough to replace 437.525.
            own = ItemText(IDC_OWN_FREQUENCY);
            TypeInto(IDC_OWN_FREQUENCY, "145.9");
        },
        [&] { Click(IDOK); },
    }));
    EXPECT_EQ(own, "437.525") << "shown as it was typed";
    EXPECT_DOUBLE_EQ(receiveFrequency, 145.9);
    ASSERT_TRUE(OpenWithKey({
        [&] {
            own = ItemText(IDC_OWN_FREQUENCY);
            Click(IDOK);
        },
    }));
    EXPECT_EQ(own, "145.9") << "without trailing zeros";
}

// The button decides, not the text: 2 m stays chosen while 1269 is typed, so Ok takes 145.9.
TEST_F(ReceiveFrequencyTest, TypingInTheEditDoesNotChooseTheOwnButton) {
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_OWN_FREQUENCY, "1269"); },
        [&] { Click(IDOK); },
    }));
    EXPECT_DOUBLE_EQ(receiveFrequency, 145.9);
    EXPECT_EQ(shellState.receiveChoice, IDC_BAND_2M);
}
