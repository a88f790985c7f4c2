// The soak: the tracker with 50 satellites shown, the range circle on, Orbit! now and then and
// the tracking dialog following the selected satellite on the simulated rotator, its clock
// running in simulation from December 2026 to the end of the signed 32-bit seconds in January
// 2038, driven through the step dialog, Step! and the advance timer on the virtual clock.
//
// What it holds the tracker to: no memory block left locked on any return to the loop; the
// resident size flat after the first simulated day; the clock refused past its range, staying
// at its last valid value while the tracker keeps running; and after closing, as many movable
// blocks as before start-up (LeakSanitizer checks the rest in the sanitized build).
//
// The step comes from $PELIK_SOAK_STEP_MINUTES (default 65535, the longest the dialog takes: the
// whole range in about 90 ticks); scripts/soak runs it with a small step over the same range.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TrackerFixture.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/SatRecord.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "soak_Satellites.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "tracking/RotatorPort.h"
#include "tracking/TrackDialog.h"
#include "win/Memory.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in a quarantine of 256 MiB by default, and the resident
// size of a long run grows until that is full. A small quarantine keeps the bound on the
// resident size meaningful in the sanitized build; use after free of recent blocks is still
// caught.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif

namespace {

constexpr int kDefaultStepMinutes = 65535;
constexpr int kOrbitEveryTicks = 25;            // Orbit! once in so many ticks
constexpr int kRefusedTicksToSee = 10;          // ticks watched after the clock reached its end
constexpr int32_t kSecondsPerDay = 86400;       // s
constexpr int64_t kRssSlack = int64_t{8} << 20; // bytes the resident size may grow
constexpr uint32_t kTickMs = 200;               // the advance timer's interval in simulation
constexpr int kSoakSatellite = 1;               // the satellite selected and followed: low orbit

int StepMinutesWanted() {
    const char* text = std::getenv("PELIK_SOAK_STEP_MINUTES");
    if (text == nullptr || text[0] == '\0') return kDefaultStepMinutes;
    const long value = std::strtol(text, nullptr, 10);
    return value >= 1 && value <= 65535 ? static_cast<int>(value) : kDefaultStepMinutes;
}

int64_t ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    long long size = 0;
    long long resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}

std::string Date(int32_t utcSeconds) {
    BrokenDownTime t = {};
    ClockFromSeconds(&t, utcSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year + 1900, t.month + 1,
                  t.day, t.hour, t.minute, t.second);
    return text;
}

// The middle of a dialog control, in screen pixels.
POINT ControlCentre(int id) {
    RECT box;
    GetWindowRect(GetDlgItem(GetActiveWindow(), id), &box);
    return POINT{static_cast<int16_t>((box.left + box.right) / 2),
                 static_cast<int16_t>((box.top + box.bottom) / 2)};
}

void ClickControl(int id) {
    const POINT centre = ControlCentre(id);
    HeadlessClick(centre.x, centre.y);
}

void TypeIntoControl(int id, const char* text) {
    ClickControl(id);
    HeadlessKey(VK_HOME);
    HeadlessKey(VK_END, MK_SHIFT);
    HeadlessText(text);
}

// What the soak saw, printed at the end.
struct SoakReport {
    int stepMinutes = 0;
    int ticks = 0;           // advances that moved the clock
    int refusedTicks = 0;    // advances after the end that left the clock
    int orbits = 0;          // Orbit! commands
    int messages = 0;        // messages handled
    int mostLocked = 0;      // most blocks locked at a return to the loop
    int blocksBefore = 0;    // movable blocks before start-up
    int blocksRunning = 0;   // movable blocks after the first simulated day
    int blocksAfter = 0;     // movable blocks after the main window was closed
    int64_t rssFirstDay = 0; // bytes resident after the first simulated day
    int64_t rssMost = 0;     // bytes resident at most after that
    int32_t firstClock = 0;  // s since 1970 UTC at the first tick
    int32_t lastClock = 0;   // s since 1970 UTC at the end
    int followedChecks = 0;  // ticks at which the tracking dialog's values were compared
    double wallSeconds = 0;
};

void Print(const SoakReport& r) {
    std::printf("soak: step %d min, %d ticks from %s to %s UTC, then %d ticks refused\n",
                r.stepMinutes, r.ticks, Date(r.firstClock).c_str(), Date(r.lastClock).c_str(),
                r.refusedTicks);
    std::printf("soak: %d messages, %d Orbit!, tracking dialog compared on %d ticks\n", r.messages,
                r.orbits, r.followedChecks);
    std::printf("soak: locked blocks at a return to the loop: at most %d\n", r.mostLocked);
    std::printf("soak: movable blocks: %d before start-up, %d running, %d after closing\n",
                r.blocksBefore, r.blocksRunning, r.blocksAfter);
    std::printf("soak: resident %.1f MiB after the first day, at most %.1f MiB (+%.1f MiB)\n",
                static_cast<double>(r.rssFirstDay) / 1048576.0,
                static_cast<double>(r.rssMost) / 1048576.0,
                static_cast<double>(r.rssMost - r.rssFirstDay) / 1048576.0);
    std::printf("soak: %.1f s of wall time, %.2f ms per tick\n", r.wallSeconds,
                r.ticks > 0 ? 1000.0 * r.wallSeconds / (r.ticks + r.refusedTicks) : 0.0);
    std::fflush(stdout);
}

} // namespace

class SoakTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        elements = SoakElements();
        modes = SoakModes();
        profile = "[PELIK]\nSatDefault=" + SoakDefaultSet() + "\nRotator=sim\n";
        clientWidth = 800;
        mapHeight = 400;
    }

    // Handles every waiting message as the loop does, checking after each that no block is
    // left locked; counts the advance ticks it handles.
    void PumpChecked() {
        MSG message;
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                return;
            }
            if (message.message == WM_TIMER && message.hwnd == app.mainWindow &&
                message.wParam == TIMER_ADVANCE)
                ++advanceTicks;
            HandleLoopMessage(&message);
            ++report.messages;
            const int locked = GlobalLockedBlocks();
            if (locked > report.mostLocked) report.mostLocked = locked;
            ASSERT_EQ(locked, 0) << "a block left locked after message " << message.message;
        }
    }

    // The step dialog, as a person fills it in: real time off, automatic on, the step.
    void SetStepInTheDialog(int minutes) {
        const std::string text = std::to_string(minutes);
        std::vector<std::function<void()>> steps = {
            [] {
                if (IsDlgButtonChecked(GetActiveWindow(), IDC_REAL_TIME) == BST_CHECKED)
                    ClickControl(IDC_REAL_TIME);
            },
            [] {
                if (IsDlgButtonChecked(GetActiveWindow(), IDC_AUTOMATIC) != BST_CHECKED)
                    ClickControl(IDC_AUTOMATIC);
            },
            [text] { TypeIntoControl(IDC_STEP_MINUTES, text.c_str()); },
            [] { TypeIntoControl(IDC_STEP_SECONDS, "0"); },
            [] { ClickControl(IDOK); },
        };
        std::size_t next = 0;
        HeadlessSetIdleHook([&] {
            if (next >= steps.size()) return false;
            steps[next++]();
            return true;
        });
        Key('S', MK_CONTROL);
        HeadlessSetIdleHook({});
        ASSERT_EQ(next, steps.size()) << "the step dialog took every step";
    }

    // The dialog commands what the followed satellite's record holds, cut toward zero, the
    // elevation below the horizon as 0.
    void CompareTrackingDialog() {
        ASSERT_NE(app.trackDialog, 0) << "the tracking dialog stays open";
        ASSERT_EQ(app.trackedSat, app.selectedSat) << "it follows the selected satellite";
        SatRecord* sat = SatRecordOf(app.trackedSat);
        ASSERT_NE(sat, nullptr);
        const double elevation = sat->state.elevation;
        const double azimuth = sat->state.azimuth;
        EXPECT_EQ(TrackedSettings().azimuth, static_cast<int16_t>(azimuth));
        EXPECT_EQ(TrackedSettings().elevation, elevation > 0 ? static_cast<int16_t>(elevation) : 0);
        ++report.followedChecks;
    }

    SoakReport report;
    int advanceTicks = 0;
    bool quit = false;
};

TEST_F(SoakTest, FiftySatellitesFrom2026ToTheEndOfTheClock) {
    const auto wallStart = std::chrono::steady_clock::now();
    report.stepMinutes = StepMinutesWanted();
    report.blocksBefore = GlobalAllocatedBlocks();
    ASSERT_TRUE(Start());
    ASSERT_EQ(SatCount(), kSoakSatellites);
    ASSERT_EQ(app.shownCount, kSoakSatellites) << "the default set shows all 50";

    // The range circle on, simulation with the step typed into the step dialog; then a low
    // satellite selected, the tracking dialog following it, and its orbit drawn once.
    Key('R', MK_CONTROL);
    ASSERT_EQ(app.showRangeCircle, 1);
    SetStepInTheDialog(report.stepMinutes);
    ASSERT_EQ(app.realTime, 0);
    ASSERT_EQ(app.stepMinutes, report.stepMinutes);
    const int64_t step = int64_t{60} * report.stepMinutes;

    const HWND followed = Sat(SoakName(kSoakSatellite).c_str());
    ASSERT_NE(followed, 0);
    SelectSat(followed);
    PumpChecked();
    ASSERT_EQ(app.selectedSat, SatIdOf(followed));
    Key('T', MK_CONTROL);
    PumpChecked();
    ASSERT_NE(app.trackDialog, 0) << "Ctrl+T opens the tracking dialog";
    EXPECT_EQ(app.trackedSat, SatIdOf(followed));
    EXPECT_NE(AntennaPresent(AXIS_AZIMUTH), 0) << "the profile's simulated rotator answers";
    Choose(IDM_ORBIT);

    report.firstClock = ClockTime();
    Choose(IDM_STEP);
    ASSERT_EQ(app.running, 1);
    ASSERT_EQ(ClockTime(), report.firstClock + step) << "Step! advances at once";
    report.ticks = 1;

    // The last second the clock holds: its count with the time-zone offset is 32-bit too.
    const int64_t kLastClock = int64_t{INT32_MAX} - std::max(0, TimeZoneOffset());
    int32_t clock = ClockTime();
    bool firstDayOver = false;
    while (!quit && report.refusedTicks < kRefusedTicksToSee) {
        // Let the virtual time pass to the next timer: the advance, or the dialog's status.
        ASSERT_TRUE(HeadlessAdvanceToNextTimer(10 * kTickMs)) << "the advance timer is armed";
        const int ticksBefore = advanceTicks;
        PumpChecked();
        if (HasFatalFailure()) break;
        if (advanceTicks == ticksBefore) continue;
        ASSERT_EQ(advanceTicks, ticksBefore + 1);

        const int32_t now = ClockTime();
        if (int64_t{clock} + step <= kLastClock) {
            ASSERT_EQ(int64_t{now}, int64_t{clock} + step)
                << "one step per tick at " << Date(clock);
            ++report.ticks;
        } else {
            ASSERT_EQ(now, clock) << "the step past the end is refused";
            ASSERT_EQ(app.running, 1) << "the tracker keeps running";
            ++report.refusedTicks;
        }
        clock = now;
        CompareTrackingDialog();
        if (!firstDayOver && int64_t{clock} - report.firstClock >= kSecondsPerDay) {
            firstDayOver = true;
            report.rssFirstDay = ResidentBytes();
            report.blocksRunning = GlobalAllocatedBlocks();
        }
        if (firstDayOver) report.rssMost = std::max(report.rssMost, ResidentBytes());
        if (report.ticks % kOrbitEveryTicks == 0 && report.refusedTicks == 0) {
            Choose(IDM_ORBIT);
            ++report.orbits;
        }
    }
    report.lastClock = ClockTime();
    EXPECT_EQ(report.refusedTicks, kRefusedTicksToSee);
    EXPECT_GT(int64_t{report.lastClock} + step, kLastClock) << "the end was reached";
    EXPECT_GE(programClock.brokenDown.year, 137) << "the clock shows 2037 or 2038, not 1901";
    EXPECT_EQ(ClockToSeconds(&programClock.brokenDown), report.lastClock);
    EXPECT_EQ(GlobalAllocatedBlocks(), report.blocksRunning) << "no block gained while running";
    EXPECT_LE(report.rssMost - report.rssFirstDay, kRssSlack) << "the resident size stays flat";

    // Stop!, then close the main window as the user does; the loop ends with WM_QUIT.
    Choose(IDM_STOP);
    EXPECT_EQ(app.running, 0);
    PostMessage(app.mainWindow, WM_CLOSE, 0, 0);
    PumpChecked();
    EXPECT_TRUE(quit) << "closing the main window ends the loop";
    EXPECT_FALSE(IsWindow(app.mainWindow));
    report.blocksAfter = GlobalAllocatedBlocks();
    EXPECT_EQ(report.blocksAfter, report.blocksBefore) << "every movable block is freed";

    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Print(report);
}
