// The step and time dialog, from Options, "&Step..." and Ctrl+S.
#include <string>
#include <vector>

#include "dialogs_Fixture.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// Compares the six calendar fields one by one and not the whole structure, so nothing else in it
// can make two equal times differ.
bool SameTime(const BrokenDownTime& a, const BrokenDownTime& b) {
    return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day &&
           a.month == b.month && a.year == b.year;
}

// Makes a time readable in failure messages. Years count from 1900 and months from 0, so {59, 59,
// 10, 20, 11, 126} is printed as 2026-12-20 10:59:59.
std::string Shown(const BrokenDownTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", t.year + 1900, t.month + 1,
                  t.day, t.hour, t.minute, t.second);
    return text;
}

} // namespace

// The tests type into the dialog and check two separate results: the step settings and switches in
// app, and the time in programClock. Which time is taken depends on the real-time check box, so
// tests that set a time clear it first. The virtual clock makes the expected times exact, as it
// moves only when a test advances it.
class StepDialogTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        ASSERT_TRUE(Start());
    }
    // Opens the dialog with Ctrl+S and runs the steps in it.
    bool OpenWithKey(std::vector<std::function<void()>> steps) {
        // The steps are stored before Ctrl+S is sent, because they run in the dialog which that
        // key opens.
        Script(std::move(steps));
        Key('S', MK_CONTROL);
        HeadlessSetIdleHook({});
        return ScriptDone();
    }
};

TEST_F(StepDialogTest, AtStartShowsTheStepBothChecksAndTheProgramTime) {
    // The year is shown as years since 1900, so 2026 appears as 126, but the month counts from 1
    // here, unlike in BrokenDownTime, where December is 11.
    struct Field {
        int id;
        const char* expected;
    };
    // The virtual clock starts at 2026-12-20 00:00:00 UTC.
    const Field fields[] = {{IDC_STEP_MINUTES, "0"}, {IDC_STEP_SECONDS, "5"}, {IDC_DAY, "20"},
                            {IDC_MONTH, "12"},       {IDC_YEAR, "126"},       {IDC_HOUR, "0"},
                            {IDC_MINUTE, "0"},       {IDC_SECOND, "0"}};
    ASSERT_TRUE(OpenWithKey({
        [&] {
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
    const BrokenDownTime expected = {59, 59, 10, 20, 11, 126};
    EXPECT_TRUE(SameTime(programClock.brokenDown, expected)) << Shown(programClock.brokenDown);
    // The clock keeps the time twice, as fields and as seconds. This checks that both were set to
    // the same moment, with the zone offset added to the converted fields.
    EXPECT_EQ(programClock.clockSeconds, ClockToSeconds(&expected) + TimeZoneOffset());
}

TEST_F(StepDialogTest, AutomaticChangesAtOnceAndStaysAfterCancelRealTimeDoesNot) {
    // Neither 0 nor 1, so the check below fails if the step that reads the setting never ran.
    int16_t automaticInside = -1;
    ASSERT_TRUE(ChooseWithScript(IDM_STEP_OPTIONS, {
                                                       [&] { Click(IDC_AUTOMATIC); },
                                                       [&] {
                                                           // Read while the dialog is still open, in the step
                                                           // after the click; the value after closing could not
                                                           // show when the change was taken.
                                                           automaticInside = app.automatic;
                                                           Click(IDC_REAL_TIME);
                                                       },
                                                       [&] { TypeInto(IDC_STEP_SECONDS, "30"); },
                                                       [&] { Press(VK_ESCAPE); },
                                                   }));
    EXPECT_EQ(automaticInside, 0) << "taken as soon as it was clicked";
    EXPECT_EQ(app.automatic, 0);
    // The click on real time and the typed 30 are both dropped by Escape, unlike the click on
    // automatic.
    EXPECT_EQ(app.realTime, 1);
    EXPECT_EQ(app.stepSeconds, 5);
}

TEST_F(StepDialogTest, WithRealTimeTheTypedDateIsReplacedByTheClock) {
    // The argument is in milliseconds: 90000 make 90 seconds, so the clock stands at 00:01:30 when
    // the dialog closes.
    HeadlessAdvance(90000); // 1 min 30 s after start-up
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_YEAR, "89"); },
        [&] { TypeInto(IDC_STEP_MINUTES, "2"); },
        [&] { TypeInto(IDC_STEP_SECONDS, "x"); },
        [&] { Click(IDOK); },
    }));
    // Real time stays checked, so the typed year 89 has no effect and the fields hold the clock's
    // 2026 date, while the step values are still taken.
    const BrokenDownTime now = {30, 1, 0, 20, 11, 126};
    EXPECT_TRUE(SameTime(programClock.brokenDown, now)) << Shown(programClock.brokenDown);
    EXPECT_EQ(app.stepMinutes, 2);
    EXPECT_EQ(app.stepSeconds, 0) << "what is no number reads as 0";
}

TEST_F(StepDialogTest, TheNextStepAfterTheLastSecondOf1989IsIn1990) {
    // Without automatic stepping the time moves only by the one step command below.
    app.automatic = 0;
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
    // The step is still the 5 seconds from the start: 23:59:59 and 5 seconds give 00:00:04 on 1
    // January, with month 0 and year 90.
    const BrokenDownTime next = {4, 0, 0, 1, 0, 90};
    EXPECT_TRUE(SameTime(programClock.brokenDown, next)) << Shown(programClock.brokenDown);
    EXPECT_EQ(app.running, 0) << "single stepping";
}

TEST_F(StepDialogTest, ADateThatCannotBeHeldKeepsTheEarlierTime) {
    // Every round is compared with this one copy, so a date wrongly taken in one round would also
    // show in the next.
    const ProgramClock before = programClock;
    struct Typed {
        int id;
        const char* text;
    };
    // Dates and times that do not exist, each typed over the shown 20.12.2026 00:00:00.
    const std::vector<std::vector<Typed>> refused = {
        {{IDC_MONTH, "13"}},
        {{IDC_MONTH, "0"}},
        {{IDC_DAY, "30"}, {IDC_MONTH, "2"}},
        {{IDC_DAY, "31"}, {IDC_MONTH, "11"}},
        {{IDC_HOUR, "25"}, {IDC_MINUTE, "61"}, {IDC_SECOND, "61"}},
        {{IDC_MINUTE, "75"}},
        {{IDC_HOUR, "24"}},
    };
    // Some rows need two fields, because each is possible alone: day 30 fits the shown December
    // and becomes impossible only with month 2.
    for (const std::vector<Typed>& fields : refused) {
        const std::string what = std::string(fields[0].text) + "...";
        std::vector<std::function<void()>> steps = {[&] {
            // A click toggles the box, and it stays cleared after the first round. Clicking
            // without asking would turn real time on again in the second.
            if (Checked(IDC_REAL_TIME)) Click(IDC_REAL_TIME);
        }};
        for (const Typed& field : fields)
            steps.push_back([field] { TypeInto(field.id, field.text); });
        steps.push_back([] { TypeInto(IDC_STEP_MINUTES, "1"); });
        steps.push_back([] { Click(IDOK); });
        // Set back to 0 each time, so the 1 found afterwards was taken in this round, although its
        // date was refused.
        app.stepMinutes = 0;
        ASSERT_TRUE(OpenWithKey(steps)) << what;
        EXPECT_TRUE(SameTime(programClock.brokenDown, before.brokenDown))
            << what << " gave " << Shown(programClock.brokenDown);
        EXPECT_EQ(programClock.clockSeconds, before.clockSeconds) << what;
        EXPECT_EQ(app.realTime, 0) << "the rest is taken";
        EXPECT_EQ(app.stepMinutes, 1) << what;
    }
    ASSERT_TRUE(OpenWithKey({
        [&] { TypeInto(IDC_YEAR, "2039"); },
        [&] { Click(IDOK); },
    }));
    // Real time is still off from the loop, so the clock did not replace the typed year; the
    // seconds are unchanged because the date was refused.
    EXPECT_EQ(programClock.clockSeconds, before.clockSeconds) << "2039 is beyond 32-bit time";
}
