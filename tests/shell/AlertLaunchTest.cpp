// What an alert does outside the program: the alert command started without a shell, and the
// notification as the desktop's notification service receives it, on a private session bus
// that the test starts (dbus-daemon), with the test as that service.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

// A session bus of the test's own, and the test as the notification service on it.
class DesktopNoticeBus : public ::testing::Test {
  protected:
    void SetUp() override {
        int address[2];
        ASSERT_EQ(pipe(address), 0);
        daemon = fork();
        ASSERT_GE(daemon, 0);
        if (daemon == 0) {
            dup2(address[1], STDOUT_FILENO);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(address[1]);
        char text[512] = {};
        std::size_t got = 0;
        while (got < sizeof text - 1) {
            const ssize_t n = read(address[0], text + got, 1);
            if (n <= 0 || text[got] == '\n') break;
            ++got;
        }
        close(address[0]);
        text[got] = '\0';
        ASSERT_GT(got, 0u) << "dbus-daemon gave its address";
        setenv("DBUS_SESSION_BUS_ADDRESS", text, 1);
        ASSERT_GE(sd_bus_open_user(&service), 0);
        ASSERT_GE(sd_bus_request_name(service, "org.freedesktop.Notifications", 0), 0);
        ASSERT_GE(sd_bus_add_filter(service, nullptr, Received, this), 0);
    }
    void TearDown() override {
        if (service != nullptr) sd_bus_flush_close_unref(service);
        if (daemon > 0) {
            kill(daemon, SIGTERM);
            waitpid(daemon, nullptr, 0);
        }
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    static int Received(sd_bus_message* message, void* self, sd_bus_error*) {
        auto* test = static_cast<DesktopNoticeBus*>(self);
        if (!sd_bus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify"))
            return 0;
        const char* app = nullptr;
        uint32_t replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        if (sd_bus_message_read(message, "susss", &app, &replaces, &icon, &summary, &body) >= 0) {
            test->app = app;
            test->summary = summary;
            test->body = body;
            test->notified = true;
        }
        return 0;
    }
    // Lets the service take what the bus has for it, up to five seconds.
    void AwaitNotice() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!notified && std::chrono::steady_clock::now() < end) {
            while (sd_bus_process(service, nullptr) > 0) {
            }
            if (!notified) sd_bus_wait(service, 100000);
        }
    }
    pid_t daemon = -1;
    sd_bus* service = nullptr;
    bool notified = false;
    std::string app, summary, body;
};

TEST_F(DesktopNoticeBus, TheServiceGetsTheNoticeWithItsSummaryAndBody) {
    ASSERT_TRUE(SendDesktopNotice("ALPHA: AOS in 10 min", "AOS 2026-12-20T03:48:44Z"));
    AwaitNotice();
    ASSERT_TRUE(notified) << "Notify was called on the service";
    EXPECT_EQ(app, "PELIK");
    EXPECT_EQ(summary, "ALPHA: AOS in 10 min");
    EXPECT_EQ(body, "AOS 2026-12-20T03:48:44Z");
}
