// What an alert does outside the program: the alert command started without a shell, and the
// notification as the desktop's notification service receives it, on a private session bus
// that the test starts (dbus-daemon), with the test as that service.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "NoticeBus.h"
#include "shell/AlertLaunch.h"
#include "support/TempFiles.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits in real time, up to five seconds, for `path` to hold text ending in a line end.
std::string AwaitText(const std::string& path) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string text = ReadAll(path);
    while ((text.empty() || text.back() != '\n') && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        text = ReadAll(path);
    }
    return text;
}

} // namespace

TEST(AlertLaunch, TheCommandGetsItsArgumentsAsTheyAreWithNoShellBetween) {
    const std::string directory = MakeTempDirectory("pelik-alert");
    const std::string script = directory + "/alert";
    const std::string output = directory + "/args.txt";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << output
            << "'\necho >> '" << output << "'\n";
    }
    chmod(script.c_str(), 0755);
    // A satellite's name is outside input: a shell would run what it holds.
    const std::string marker = directory + "/ran";
    const std::string name = "SAT $(touch " + marker + "); touch " + marker + " `x` *";
    const char* arguments[] = {name.c_str(), "2026-12-20T03:48:44Z", "85.9", nullptr};
    ASSERT_TRUE(LaunchAlertCommand(script.c_str(), arguments));
    EXPECT_EQ(AwaitText(output), "[" + name + "][2026-12-20T03:48:44Z][85.9]\n");
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "nothing of the name was run";
}

TEST(AlertLaunch, ACommandThatIsNotThereIsNotStarted) {
    const char* arguments[] = {"ALPHA", nullptr};
    EXPECT_FALSE(LaunchAlertCommand("/nonexistent/pelik-alert-command", arguments));
    EXPECT_FALSE(LaunchAlertCommand("pelik-no-such-alert-command", arguments)) << "on the PATH";
    EXPECT_FALSE(LaunchAlertCommand("", arguments));
}

TEST(DesktopNotice, WithoutASessionBusNothingIsSentAndNothingFails) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelik-test-bus", 1);
    EXPECT_FALSE(SendDesktopNotice("ALPHA: AOS in 10 min", "AOS 2026-12-20T03:48:44Z"));
}

TEST(DesktopNotice, TheServiceGetsTheNoticeWithItsSummaryAndBody) {
    NoticeBus bus;
    ASSERT_TRUE(bus.Started()) << "dbus-daemon (Debian package dbus-daemon) and the name";
    ASSERT_TRUE(SendDesktopNotice("ALPHA: AOS in 10 min", "AOS 2026-12-20T03:48:44Z"));
    const std::vector<ReceivedNotice>& notices = bus.Await(1, 5000);
    ASSERT_EQ(notices.size(), 1u) << "Notify was called on the service";
    EXPECT_EQ(notices[0].app, "PELIK");
    EXPECT_EQ(notices[0].summary, "ALPHA: AOS in 10 min");
    EXPECT_EQ(notices[0].body, "AOS 2026-12-20T03:48:44Z");
}
