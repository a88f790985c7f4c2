// Alerts before AOS and at LOS: the watched passes at chosen times of the clock, then the
// tracker running in real time on the virtual clock with an alert command that writes its
// arguments to a file, and in simulation, which never alerts.
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "NoticeBus.h"
#include "dialogs_Fixture.h"
#include "display/SatWindow.h"
#include "model/ModelPasses.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/PassesDialogIds.h"
#include "shell/AlertWatch.h"
#include "shell/Alerts.h"
#include "shell/PassesDialog.h"
#include "soak_Satellites.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

std::vector<Pass> PassesOf(SatId sat, double start, double days) {
    std::vector<Pass> passes;
    FindRecordPasses(SatRecordOf(sat), start, start + days * 86400, 0, &passes);
    return passes;
}

// "YYYY-MM-DDTHH:MM:SSZ" of `t`, as an independent writing of the alert's time.
std::string Iso(double t) {
    const std::time_t whole = static_cast<std::time_t>(std::floor(t));
    std::tm parts = {};
    gmtime_r(&whole, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Waits, in real time, up to `ms` for `path` to hold `count` lines: the command runs as a
// process of its own and writes when it is scheduled.
std::vector<std::string> AwaitLines(const std::string& path, std::size_t count, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::vector<std::string> lines = Lines(path);
    while (lines.size() < count && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = Lines(path);
    }
    return lines;
}

} // namespace

// The watch on its own, for ALPHA's first pass after the start, at chosen moments.
class AlertWatchTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
        ASSERT_TRUE(Start());
        alpha = SatIdOf(Sat("ALPHA"));
        const std::vector<Pass> passes = PassesOf(alpha, ClockTime(), 2);
        ASSERT_GE(passes.size(), 2u);
        first = passes[0];
        second = passes[1];
        ASSERT_GT(first.aosTime - ClockTime(), 1200) << "the first AOS lies ahead";
    }
    // The alerts due at each of `times`, in turn, for ALPHA alone or none.
    std::vector<AlertEvent> At(std::vector<double> times, bool watched = true) {
        std::vector<AlertEvent> due;
        for (double t : times)
            WatchPasses(&watch, settings, &alpha, watched ? 1 : 0, t, &due);
        return due;
    }
    SatId alpha = kNoSat;
    Pass first = {};
    Pass second = {};
    AlertWatch watch;
    AlertSettings settings{10, true};
};

TEST_F(AlertWatchTest, APassAlertsOnceTenMinutesBeforeAosAndOnceAtLos) {
    const double aos = first.aosTime;
    const double los = first.losTime;
    const struct {
        std::vector<double> times;
        std::vector<bool> expected; // atLos of each alert due, in order
        const char* why;
    } rows[] = {
        // The finder's AOS moves by hundredths of a second with the time it searches from.
        {{aos - 1200, aos - 601}, {}, "not yet ten minutes before"},
        {{aos - 1200, aos - 599}, {false}, "ten minutes before, to the second"},
        {{aos - 1200, aos - 300, aos - 200, aos + 10}, {false}, "once, however often looked at"},
        {{aos - 1200, aos - 300, los - 1, los, los + 60}, {false, true}, "then once at LOS"},
        {{aos + 30, los}, {true}, "a pass under way when first looked at: its LOS alone"},
        {{aos - 300, aos + 30}, {false}, "a look that comes inside the ten minutes still alerts"},
    };
    for (const auto& row : rows) {
        watch = AlertWatch{};
        const std::vector<AlertEvent> due = At(row.times);
        ASSERT_EQ(due.size(), row.expected.size()) << row.why;
        for (std::size_t i = 0; i < due.size(); ++i) {
            EXPECT_EQ(due[i].atLos, row.expected[i]) << row.why;
            EXPECT_STREQ(due[i].name, "ALPHA") << row.why;
            EXPECT_NEAR(due[i].pass.aosTime, aos, 0.1) << row.why;
        }
    }
}

TEST_F(AlertWatchTest, ReselectingTheSatelliteDoesNotAlertItsPassAgainButTheNextPassAlerts) {
    const double aos = first.aosTime;
    std::vector<AlertEvent> due = At({aos - 500});
    ASSERT_EQ(due.size(), 1u);
    EXPECT_TRUE(At({aos - 400}, false).empty()) << "another satellite selected";
    EXPECT_TRUE(At({aos - 300}).empty()) << "selected again: the pass has alerted";
    due = At({first.losTime + 1, second.aosTime - 599});
    ASSERT_EQ(due.size(), 2u);
    EXPECT_TRUE(due[0].atLos);
    EXPECT_FALSE(due[1].atLos);
    EXPECT_NEAR(due[1].pass.aosTime, second.aosTime, 0.1) << "the next pass has its own alert";
}

TEST_F(AlertWatchTest, NoAlertBeforeAosWhenItsMinutesAreZero) {
    settings = AlertSettings{0, true};
    const std::vector<AlertEvent> due = At({first.aosTime - 600, first.aosTime - 1, first.losTime});
    ASSERT_EQ(due.size(), 1u);
    EXPECT_TRUE(due[0].atLos);
}

// The tracker itself, its clock following the virtual clock of the window layer, with an
// alert command that appends its arguments, one line a call.
class AlertRunTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // No desktop notification reaches a session of the machine the tests run on, and a
        // bus that is not there is no error.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelik-test-bus", 1);
        script = directory + "/alert-command";
        output = directory + "/alerts.txt";
        {
            std::ofstream out(script);
            out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> '" << output
                << "'\necho >> '" << output << "'\n";
        }
        chmod(script.c_str(), 0755);
        profile =
            "[PELIK]\nSatDefault=ALPHA;\nAlertMinutes=10\nAlertAtLos=1\nAlertCommand=" + script +
            "\n";
    }
    // Starts the tracker and lets the clock run by steps of a minute, in real time or in
    // simulation.
    void StartRunning(bool realTime) {
        ASSERT_TRUE(Start());
        ShowSat("ALPHA");
        ClickWindow(Sat("ALPHA"), 2, 2);
        Pump();
        ASSERT_EQ(app.selectedSat, SatIdOf(Sat("ALPHA")));
        app.realTime = realTime ? 1 : 0;
        app.stepMinutes = 1;
        app.stepSeconds = 0;
        Choose(IDM_STEP);
        ASSERT_EQ(app.running, 1);
    }
    // Runs the clock by whole steps until it stands at `t` or past it.
    void RunTo(double t) {
        while (ClockTime() < t)
            RunFor(60000);
    }
    std::string script;
    std::string output;
};

TEST_F(AlertRunTest, TheCommandRunsOnceWithTheNameAosAndHighestElevationAtTheRightMinute) {
    NoticeBus bus; // the desktop of this test: told with the command
    ASSERT_TRUE(bus.Started());
    StartRunning(true);
    const std::vector<Pass> passes = PassesOf(app.selectedSat, ClockTime(), 1);
    ASSERT_FALSE(passes.empty());
    const Pass pass = passes[0];
    const double due = pass.aosTime - 600;
    // The last step before the alert is due, then the one that reaches it.
    RunTo(due - 60);
    ASSERT_LT(ClockTime(), due);
    EXPECT_TRUE(AwaitLines(output, 1, 300).empty()) << "nothing before ten minutes to AOS";
    RunTo(due);
    ASSERT_LT(ClockTime(), due + 60) << "the step that reaches the moment";
    std::vector<std::string> lines = AwaitLines(output, 1, 5000);
    ASSERT_EQ(lines.size(), 1u) << "the command ran at the step that reached ten minutes to AOS";
    char highest[32];
    std::snprintf(highest, sizeof highest, "%.1f", pass.maxElevation);
    EXPECT_EQ(lines[0], "ALPHA|" + Iso(pass.aosTime) + "|" + highest + "|");
    const std::vector<ReceivedNotice>& notices = bus.Await(1, 5000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].summary, "ALPHA: AOS in 10 min");
    EXPECT_EQ(notices[0].body.rfind("AOS " + Iso(pass.aosTime) + " at azimuth ", 0), 0u)
        << notices[0].body;

    RunTo(pass.losTime + 120);
    lines = AwaitLines(output, 2, 5000);
    ASSERT_EQ(lines.size(), 2u) << "one more, at LOS";
    EXPECT_EQ(lines[1], "ALPHA|" + Iso(pass.losTime) + "|" + highest + "|LOS|");
    ASSERT_EQ(bus.Await(2, 5000).size(), 2u);
    EXPECT_EQ(bus.Await(2, 0)[1].summary, "ALPHA: LOS");
    RunFor(5 * 60000);
    EXPECT_EQ(AwaitLines(output, 3, 300).size(), 2u) << "each pass alerts once";
}

TEST_F(AlertRunTest, ASimulationThroughThePassNeverAlerts) {
    NoticeBus bus;
    ASSERT_TRUE(bus.Started());
    StartRunning(false);
    const std::vector<Pass> passes = PassesOf(app.selectedSat, ClockTime(), 1);
    ASSERT_FALSE(passes.empty());
    // Simulation steps a minute every tick: well past the pass's LOS.
    while (ClockTime() < passes[0].losTime + 600)
        RunFor(1000);
    EXPECT_TRUE(AwaitLines(output, 1, 500).empty()) << "a simulation never alerts";
    EXPECT_TRUE(bus.Await(1, 200).empty()) << "nor tells the desktop";
}

// "Alert for all shown" in the Passes window watches every shown satellite, and stays so
// when the window is closed.
TEST_F(AlertRunTest, AlertForAllShownIsTheCheckBoxOfThePassesWindow) {
    StartRunning(true);
    Key('P', MK_CONTROL);
    Pump();
    ASSERT_NE(PassesDialogWindow(), HWND(0));
    EXPECT_FALSE(Checked(IDC_PASSES_ALERT_ALL));
    Click(IDC_PASSES_ALERT_ALL);
    Pump();
    EXPECT_TRUE(AlertForAllShown());
    Click(IDCANCEL);
    Pump();
    EXPECT_TRUE(AlertForAllShown()) << "kept with the window closed";
    ShowSat("BRAVO");
    const std::vector<Pass> passes = PassesOf(SatIdOf(Sat("BRAVO")), ClockTime(), 1);
    ASSERT_FALSE(passes.empty());
    RunTo(passes[0].aosTime - 599);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool bravo = false;
    while (!bravo && std::chrono::steady_clock::now() < end) {
        for (const std::string& line : Lines(output))
            bravo = bravo || line.rfind("BRAVO|", 0) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(bravo) << "BRAVO, shown but not selected, alerted";
}

// With alerts for all of a full map's satellites, one look searches a few of them, and the
// following looks the others, so that no step holds the window up for all thousand at once.
class AlertManyTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        const int fillers = kMaxShownSatellites - kSoakSatellites;
        elements = SoakElements() + FillerElements(fillers);
        profile = "[PELIK]\nSatDefault=" + SoakDefaultSet() + FillerNames(fillers) + "\n";
        ASSERT_TRUE(Start());
        ASSERT_EQ(app.shownCount, kMaxShownSatellites);
    }
};

TEST_F(AlertManyTest, AThousandSatellitesAreSearchedOverSeveralLooks) {
    AlertWatch watch;
    const AlertSettings settings{10, false};
    std::vector<AlertEvent> due;
    const auto searched = [&] {
        int count = 0;
        for (const WatchedPass& w : watch.watched)
            count += w.record != nullptr ? 1 : 0;
        return count;
    };
    const double now = ClockTime();
    WatchPasses(&watch, settings, app.shownSats, app.shownCount, now, &due);
    EXPECT_EQ(searched(), kAlertSearchesPerLook) << "the first look";
    const int looks = (kMaxShownSatellites + kAlertSearchesPerLook - 1) / kAlertSearchesPerLook;
    for (int look = 1; look < looks; ++look)
        WatchPasses(&watch, settings, app.shownSats, app.shownCount, now + 5 * look, &due);
    EXPECT_EQ(searched(), kMaxShownSatellites) << "every one after " << looks << " looks";
}
