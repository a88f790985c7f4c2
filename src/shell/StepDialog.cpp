// The step and time dialog (CHANGE_OPT_STEP, dialog 2): the step of the program clock, real
// time or simulation, continuous or single stepping, and the date and time of the
// simulation. "&Automatic" takes effect as soon as it is clicked, also when the dialog is
// then cancelled; everything else on OK.
#include "shell/StepDialog.h"

#include <chrono>
#include <limits>

#include "model/TimeBase.h"
#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "state/DialogSeams.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"

namespace {

constexpr UINT kFirstTwentiethCenturyYear = 70; // two digits from 70 are 1970 to 1999
constexpr UINT kFirstFourDigitYear = 1000;
constexpr int32_t kYearsToTwoThousand = 100;
constexpr int32_t kBaseYear = 1900;
constexpr int32_t kFirstYear = 70; // 1970: the clock counts no whole years before it
constexpr UINT kMonths = 12;
constexpr UINT kLongestMonth = 31;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr UINT kHoursPerDay = 24;
constexpr UINT kMinutesPerHour = 60;

bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

int16_t CheckMark(UINT state) {
    return state == BST_CHECKED ? 1 : 0;
}

UINT ReadField(HWND dialog, int id) {
    return GetDlgItemInt(dialog, id, nullptr, FALSE);
}

void ShowField(HWND dialog, int id, int value) {
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
}

BOOL FillStepFields(HWND dialog) {
    CheckDlgButton(dialog, IDC_REAL_TIME, app.realTime ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_AUTOMATIC, app.automatic ? BST_CHECKED : BST_UNCHECKED);
    const BrokenDownTime& now = programClock.brokenDown;
    ShowField(dialog, IDC_STEP_MINUTES, app.stepMinutes);
    ShowField(dialog, IDC_STEP_SECONDS, app.stepSeconds);
    ShowField(dialog, IDC_DAY, now.day);
    ShowField(dialog, IDC_MONTH, now.month + 1);
    ShowField(dialog, IDC_YEAR, now.year);
    ShowField(dialog, IDC_HOUR, now.hour);
    ShowField(dialog, IDC_MINUTE, now.minute);
    ShowField(dialog, IDC_SECOND, now.second);
    return TRUE;
}

void TakeAutomatic(HWND dialog) {
    app.automatic = CheckMark(IsDlgButtonChecked(dialog, IDC_AUTOMATIC));
}

// Sets the program clock to the typed date and time; one that cannot be read keeps the
// earlier time.
void TakeTypedTime(HWND dialog) {
    const TypedTime typed = {ReadField(dialog, IDC_DAY),    ReadField(dialog, IDC_MONTH),
                             ReadField(dialog, IDC_YEAR),   ReadField(dialog, IDC_HOUR),
                             ReadField(dialog, IDC_MINUTE), ReadField(dialog, IDC_SECOND)};
    int32_t seconds = 0;
    if (!TypedClockSeconds(typed, TimeZoneOffset(), &seconds)) return;
    programClock.clockSeconds = seconds;
    ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
}

void TakeStepFields(HWND dialog) {
    app.realTime = CheckMark(IsDlgButtonChecked(dialog, IDC_REAL_TIME));
    TakeAutomatic(dialog);
    app.stepMinutes = static_cast<uint16_t>(ReadField(dialog, IDC_STEP_MINUTES));
    app.stepSeconds = static_cast<uint16_t>(ReadField(dialog, IDC_STEP_SECONDS));
    if (app.realTime)
        ClockSetNow();
    else
        TakeTypedTime(dialog);
    PostMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    EndDialog(dialog, 1);
}

BOOL StepCommand(HWND dialog, WPARAM id) {
    switch (id) {
    case IDOK: TakeStepFields(dialog); break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    case IDC_AUTOMATIC: TakeAutomatic(dialog); break;
    default: break;
    }
    return TRUE;
}

} // namespace

int32_t YearsSince1900(UINT typedYear) {
    if (typedYear < kFirstTwentiethCenturyYear)
        return static_cast<int32_t>(typedYear) + kYearsToTwoThousand;
    if (typedYear < kFirstFourDigitYear) return static_cast<int32_t>(typedYear);
    return static_cast<int32_t>(typedYear) - kBaseYear;
}

bool TypedClockSeconds(const TypedTime& typed, int32_t offset, int32_t* clockSeconds) {
    using namespace std::chrono;
    if (typed.month < 1 || typed.month > kMonths) return false;
    if (typed.day < 1 || typed.day > kLongestMonth) return false;
    // A time that no clock shows (25:00, a 61st minute or second) is refused like a 13th
    // month, rather than carried into the next hour or day.
    if (typed.hour >= kHoursPerDay || typed.minute >= kMinutesPerHour ||
        typed.second >= kSecondsPerMinute)
        return false;
    const int32_t years = YearsSince1900(typed.year);
    if (years < kFirstYear) return false;
    // Years are checked against the range of seconds below; this only keeps the calendar
    // arithmetic within its own range.
    if (years > std::numeric_limits<int16_t>::max()) return false;
    // Every fourth year is a leap year from 1901 to 2099, as the civil calendar has it, so
    // the civil days count what the program clock counts. A day past the month's end (30
    // February, 31 April) is no date and is refused too.
    const year_month_day date{year{years + kBaseYear}, month{typed.month}, day{typed.day}};
    if (!date.ok()) return false;
    const int64_t seconds = int64_t{sys_days{date}.time_since_epoch().count()} * kSecondsPerDay +
                            int64_t{typed.hour} * kSecondsPerHour +
                            int64_t{typed.minute} * kSecondsPerMinute + int64_t{typed.second};
    // Both the computing time and the clock's shifted seconds must hold the moment.
    const int64_t shifted = seconds + offset;
    if (!FitsInt32(seconds) || !FitsInt32(shifted)) return false;
    *clockSeconds = static_cast<int32_t>(shifted);
    return true;
}

BOOL CHANGE_OPT_STEP(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return FillStepFields(dialog);
    case WM_COMMAND: return StepCommand(dialog, wParam);
    default: return FALSE;
    }
}
