// The step and time dialog, from Options, "&Step..." and Ctrl+S.
#include <string>
#include <vector>

#include "dialogs_Fixture.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// Compares the six fields one by one, so a test can write its expected time as a plain initializer
// in the order second, minute, hour, day, month, year.
bool SameTime(const BrokenDownTime& a, const BrokenDownTime& b) {
    return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day &&
           a.month == b.month && a.year == b.year;
}

// Text for failure messages. The year counts from 1900 and the month from 0, so {59, 59, 10, 20,
// 11, 126} comes out as 2026-12-20 10:59:59.
std::string Shown(const BrokenDownTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", t.year + 1900, t.month + 1,
                  t.day, t.hour, t.minute, t.second);
    return text;
}

} // namespace

class StepDialogTest : public DialogsTest {
  protected:
    // The profile text is set after the base set-up and before Start(). A failed start is fatal
    // here, and GoogleTest then skips the test body.
    void SetUp() override {
        DialogsTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        ASSERT_TRUE(Start());
    }
    // Opens the dialog with Ctrl+S and runs the steps in it.
    bool OpenWithKey(std::vector<std::function<void()>> steps) {
        // The steps are handed over before the key is sent, so that they are in place when the
        // dialog opens.
        Script(std::move(steps));
        Key('S', MK_CONTROL);
        // The idle hook is emptied once the key has been handled, so that nothing of this script
        // runs into later parts of a test. Callers need the result: a script that did not finish
        // leaves their captured values unset.
        HeadlessSetIdleHook({});
        return ScriptDone();
    }
};

TEST_F(StepDialogTest, AtStartShowsTheStepBothChecksAndTheProgramTime) {
    struct Field {
        int id;
        const char* expected;
    };
    // The virtual clock starts at 2026-12-20 00:00:00 UTC.
    const Field fields[] = {{IDC_STEP_MINUTES, "0"}, {IDC_STEP_SECONDS, "5"}, {IDC_DAY, "20"},
                            {IDC_MONTH, "12"},       {IDC_YEAR, "2026"},      {IDC_HOUR, "0"},
                            {IDC_MINUTE, "0"},       {IDC_SECOND, "0"}};
    ASSERT_TRUE(OpenWithKey({
        [&] {
            // The fields are read while the dialog is open; the Cancel at the end of this step
            // closes it again.
            for (const Field& field : fields)
                EXPECT_EQ(ItemText(field.id), field.expected);
            EXPECT_TRUE(Checked(IDC_REAL_TIME));
            EXPECT_TRUE(Checked(IDC_AUTOMATIC));
            Shoot(Dialog(), "dialog-step.png");
            Click(IDCANCEL);
        },
    }));
}

TEST_F(StepDialogTest, ATypedTimeIsTakenAsItStands) {
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_REAL_TIME); },
        [&] { TypeInto(IDC_HOUR, "10"); },
        [&] { TypeInto(IDC_MINUTE, "59"); },
        [&] { TypeInto(IDC_SECOND, "59"); },
        [&] { Press(VK_RETURN); },
    }));
    EXPECT_EQ(app.realTime, 0);
    // Only the time of day was typed, so the date is still the 20th, month 11 (December), year 126
    // (2026).
    const BrokenDownTime expected = {59, 59, 10, 20, 11, 126};
    EXPECT_TRUE(SameTime(programClock.brokenDown, expected)) << Shown(programClock.brokenDown);
    // The clock's seconds carry the time-zone offset on top of the broken-down time, so both forms
    // must have been set together.
    EXPECT_EQ(programClock.clockSeconds, ClockToSeconds(&expected) + TimeZoneOffset());
}

TEST_F(StepDialogTest, AutomaticChangesAtOnceAndStaysAfterCancelRealTimeDoesNot) {
    // Neither 0 nor 1, so a step that never ran cannot pass for a cleared check.
    int16_t automaticInside = -1;
    ASSERT_TRUE(ChooseWithScript(IDM_STEP_OPTIONS, {
                                                       [&] { Click(IDC_AUTOMATIC); },
                                                       [&] {
                                                           // Read in the step after the click, with the dialog
                                                           // still open, to tell an immediate change from one
                                                           // made on closing.
                                                           automaticInside = shellState.automatic;
                                                           Click(IDC_REAL_TIME);
                                                       },
                                                       [&] { TypeInto(IDC_STEP_SECONDS, "30"); },
                                                       [&] { Press(VK_ESCAPE); },
                                                   }));
    EXPECT_EQ(automaticInside, 0) << "taken as soon as it was clicked";
    EXPECT_EQ(shellState.automatic, 0);
    // These two still have their starting values: the cleared check and the typed 30 seconds went
    // with the Escape.
    EXPECT_EQ(app.realTime, 1);
    EXPECT_EQ(app.stepSeconds, 5);
}

TEST_F(StepDialogTest, WithRealTimeTheTypedDateIsReplacedByTheClock) {
    HeadlessAdvance(90000); // 1 min 30 s after start-up
    // The typed date, 31 February 1989, does not exist, so reading it at all would bring up a
    // message box. Real time stays checked throughout, and the step fields are taken all the same.
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_YEAR, "89"); },
        [&] { TypeInto(IDC_DAY, "31"); },
        [&] { TypeInto(IDC_MONTH, "2"); },
        [&] { TypeInto(IDC_STEP_MINUTES, "2"); },
        [&] { TypeInto(IDC_STEP_SECONDS, "0"); },
        [&] { Click(IDOK); },
    }));
    // Midnight plus 90 seconds is 00:01:30 on the starting date.
    const BrokenDownTime now = {30, 1, 0, 20, 11, 126};
    EXPECT_TRUE(SameTime(programClock.brokenDown, now)) << Shown(programClock.brokenDown);
    EXPECT_EQ(app.stepMinutes, 2);
    EXPECT_EQ(app.stepSeconds, 0);
    EXPECT_TRUE(MessageBoxLog().empty()) << "a date the computer's clock replaces is not read";
}

TEST_F(StepDialogTest, AYearIsTypedInFullOrAsYearsSince1900) {
    // A full year has 1900 taken off, "2027" giving 127, while "127" and "89" are kept as they
    // are. The last row has a blank on either side of the number.
    const struct {
        const char* typed;
        int32_t years; // since 1900
    } rows[] = {{"2027", 127}, {"127", 127}, {"89", 89}, {" 1999 ", 99}};
    for (const auto& row : rows) {
        ASSERT_TRUE(OpenWithKey({
            [&] {
                // The click toggles, so it is made only while the check is set; after an accepted
                // row real time may already be off.
                if (Checked(IDC_REAL_TIME)) Click(IDC_REAL_TIME);
            },
            [&] { TypeInto(IDC_YEAR, row.typed); },
            [&] { Click(IDOK); },
        }));
        EXPECT_EQ(programClock.brokenDown.year, row.years) << row.typed;
        EXPECT_TRUE(MessageBoxLog().empty()) << row.typed;
    }
    std::string shown;
    int room = 0;
    int needed = 0;
    ASSERT_TRUE(OpenWithKey({
        [&] {
            // The last row left year 99 in the clock, which the dialog must show as 1999.
            shown = ItemText(IDC_YEAR);
            // Four digits and the caret after them fit the edit without scrolling.
            const HWND edit = Item(IDC_YEAR);
            RECT client;
            GetClientRect(edit, &client);
            const HDC dc = GetDC(edit);
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
            // GetTextExtent packs the width into the low word; the extra pixel is for the caret.
            needed = LOWORD(GetTextExtent(dc, "2027", 4)) + 1;
            ReleaseDC(edit, dc);
            room = client.right - client.left - 4; // the edit's margins of 2 pixels
            Click(IDCANCEL);
        },
    }));
    EXPECT_EQ(shown, "1999") << "shown in full";
    EXPECT_GE(room, needed);
}

TEST_F(StepDialogTest, TheNextStepAfterTheLastSecondOf1989IsIn1990) {
    // With automatic off, choosing IDM_STEP moves the clock once and leaves the program stopped.
    shellState.automatic = 0;
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_REAL_TIME); },
        [&] { TypeInto(IDC_DAY, "31"); },
        [&] { TypeInto(IDC_YEAR, "89"); },
        [&] { TypeInto(IDC_HOUR, "23"); },
        [&] { TypeInto(IDC_MINUTE, "59"); },
        [&] { TypeInto(IDC_SECOND, "59"); },
        [&] { Click(IDOK); },
    }));
    const BrokenDownTime set = {59, 59, 23, 31, 11, 89};
    EXPECT_TRUE(SameTime(programClock.brokenDown, set)) << Shown(programClock.brokenDown);
    Choose(IDM_STEP);
    // The step is still 0 minutes 5 seconds, so 23:59:59 becomes 00:00:04 and the day, month and
    // year all roll over.
    const BrokenDownTime next = {4, 0, 0, 1, 0, 90};
    EXPECT_TRUE(SameTime(programClock.brokenDown, next)) << Shown(programClock.brokenDown);
    EXPECT_EQ(app.running, 0) << "single stepping";
}

TEST_F(StepDialogTest, ARefusedFieldIsNamedWithItsRangeAndTheDialogStaysOpen) {
    // A copy to compare with after each row, since a refused entry must not move the clock.
    const ProgramClock before = programClock;
    struct Typed {
        int id;
        const char* text;
    };
    struct Row {
        std::vector<Typed> fields; // typed over the shown 20.12.2026 00:00:00
        int refused;               // the field the focus goes back to
        const char* message;
    };
    // Rows with several bad fields fix the order of the checks: hour 25 is named before minute 61,
    // and day 32 before month 13. A day within 1 to 31 is held against its month, so 30 fails in
    // February 2027. A short year can be refused too: "60" is reported as 2060. A minus sign makes
    // the text no number at all.
    const Row rows[] = {
        {{{IDC_MONTH, "13"}}, IDC_MONTH, "Month 13 is not in 1 to 12"},
        {{{IDC_MONTH, "0"}}, IDC_MONTH, "Month 0 is not in 1 to 12"},
        {{{IDC_MONTH, ""}}, IDC_MONTH, "Month must be a number from 1 to 12"},
        {{{IDC_DAY, "30"}, {IDC_MONTH, "2"}, {IDC_YEAR, "2027"}},
         IDC_DAY,
         "Day 30 is not in February 2027"},
        {{{IDC_DAY, "31"}, {IDC_MONTH, "4"}}, IDC_DAY, "Day 31 is not in April 2026"},
        {{{IDC_DAY, "0"}}, IDC_DAY, "Day 0 is not in December 2026"},
        {{{IDC_DAY, "32"}, {IDC_MONTH, "13"}}, IDC_DAY, "Day 32 is not in 1 to 31"},
        {{{IDC_DAY, "x"}}, IDC_DAY, "Day must be a number from 1 to 31"},
        {{{IDC_HOUR, "24"}}, IDC_HOUR, "Hour 24 is not in 0 to 23"},
        {{{IDC_HOUR, "25"}, {IDC_MINUTE, "61"}, {IDC_SECOND, "61"}},
         IDC_HOUR,
         "Hour 25 is not in 0 to 23"},
        {{{IDC_MINUTE, "75"}}, IDC_MINUTE, "Minute 75 is not in 0 to 59"},
        {{{IDC_SECOND, "60"}}, IDC_SECOND, "Second 60 is not in 0 to 59"},
        {{{IDC_SECOND, "5 5"}}, IDC_SECOND, "Second must be a number from 0 to 59"},
        {{{IDC_YEAR, "1969"}}, IDC_YEAR, "Year 1969 is not in 1970 to 2038"},
        {{{IDC_YEAR, "60"}}, IDC_YEAR, "Year 2060 is not in 1970 to 2038"},
        {{{IDC_YEAR, "2039"}}, IDC_YEAR, "Year 2039 is not in 1970 to 2038"},
        {{{IDC_STEP_MINUTES, "70000"}},
         IDC_STEP_MINUTES,
         "Step minutes 70000 is not in 0 to 65535"},
        {{{IDC_STEP_SECONDS, "-5"}},
         IDC_STEP_SECONDS,
         "Step seconds must be a number from 0 to 65535"},
    };
    for (const Row& row : rows) {
        const std::string what = row.message;
        bool stillOpen = false;
        HWND focus = 0;
        HWND field = 0;
        std::string text;
        DWORD selection = 0;
        // The steps capture this iteration's locals by reference, which holds because OpenWithKey
        // runs them before the iteration ends.
        std::vector<std::function<void()>> steps = {[&] {
            if (Checked(IDC_REAL_TIME)) Click(IDC_REAL_TIME);
        }};
        // A valid change typed ahead of the bad one. It must be dropped with the rest, so the step
        // is still 5 seconds afterwards.
        steps.push_back([] { TypeInto(IDC_STEP_SECONDS, "7"); });
        // Each field is captured by value, because the loop variable is gone by the time the
        // script runs.
        for (const Typed& field : row.fields)
            steps.push_back([field] { TypeInto(field.id, field.text); });
        steps.push_back([] { Click(IDOK); });
        // Focus and selection exist only while the dialog is open, so they are saved here and
        // checked later. Escape then closes the dialog that the refused OK left open.
        steps.push_back([&] {
            stillOpen = GetDlgItem(Dialog(), IDC_YEAR) != 0;
            focus = GetFocus();
            field = Item(row.refused);
            text = ItemText(row.refused);
            // EM_GETSEL returns the start in the low word and the end in the high word: "13" fully
            // selected gives 0 and 2.
            selection = static_cast<DWORD>(SendMessage(focus, EM_GETSEL, 0, 0));
            Press(VK_ESCAPE);
        });
        ClearMessageBoxLog();
        // Set again for each row, so that a 0 afterwards could only come from the dialog taking
        // its cleared check.
        app.realTime = 1;
        ASSERT_TRUE(OpenWithKey(steps)) << what;
        EXPECT_TRUE(stillOpen) << what;
        ASSERT_EQ(MessageBoxLog().size(), 1u) << what;
        EXPECT_EQ(MessageBoxLog()[0].text, row.message);
        EXPECT_EQ(MessageBoxLog()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION) << what;
        EXPECT_EQ(focus, field) << what;
        EXPECT_EQ(LOWORD(selection), 0) << what;
        EXPECT_EQ(HIWORD(selection), text.size()) << what << ": the whole text selected";
        EXPECT_EQ(programClock.clockSeconds, before.clockSeconds) << what;
        EXPECT_EQ(app.realTime, 1) << what << ": nothing is taken";
        EXPECT_EQ(app.stepSeconds, 5) << what;
    }
}

TEST_F(StepDialogTest, AMomentPastTheClocksEndIsRefused) {
    const ProgramClock before = programClock;
    ASSERT_TRUE(OpenWithKey({
        [&] { Click(IDC_REAL_TIME); },
        [&] { TypeInto(IDC_DAY, "19"); },
        [&] { TypeInto(IDC_MONTH, "1"); },
        [&] { TypeInto(IDC_YEAR, "2038"); },
        [&] { TypeInto(IDC_HOUR, "4"); },
        [&] { Click(IDOK); },
        [&] {
            // The focus goes to the year although changing the hour alone is enough: 04:00:00 is
            // past the end, 03:00:00 is before it.
            EXPECT_EQ(GetFocus(), Item(IDC_YEAR));
            TypeInto(IDC_HOUR, "3");
        },
        [&] { Click(IDOK); },
    }));
    // One box for two OKs: the second was accepted without complaint.
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    // The end moves with the time-zone offset that the clock's seconds carry.
    const int32_t offset = TimeZoneOffset();
    // 03:14:07 is where signed 32-bit seconds since 1970 run out. A positive offset is added to
    // the seconds and reaches that limit earlier, so the exact text is expected only for zero or
    // negative offsets.
    if (offset <= 0) {
        EXPECT_EQ(MessageBoxLog()[0].text, "The clock ends at 19.01.2038 03:14:07 UTC");
    }
    EXPECT_NE(programClock.clockSeconds, before.clockSeconds);
    EXPECT_EQ(programClock.brokenDown.hour, 3) << "the corrected time is taken";
}
