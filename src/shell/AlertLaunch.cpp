// The alert command through posix_spawnp, and the desktop notification as a method call
// on org.freedesktop.Notifications through sd-bus, sent without waiting for its reply.
#include "shell/AlertLaunch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kNoticeApp = "PELIK";
constexpr int32_t kNoticeTimeout = -1; // the service's own default time on the screen

// Waits for the command's end so that it leaves no zombie behind, on a thread that nobody
// joins: the program may end before the command does.
void ReapLater(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

bool LaunchAlertCommand(const char* program, const char* const* arguments) {
    if (program == nullptr || program[0] == '\0') return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const char* const* a = arguments; a != nullptr && *a != nullptr; ++a)
        argv.push_back(const_cast<char*>(*a));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    ReapLater(child);
    return true;
}

bool SendDesktopNotice(const char* summary, const char* body) {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return false;
    sd_bus_message* call = nullptr;
    int r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications",
                                           "/org/freedesktop/Notifications",
                                           "org.freedesktop.Notifications", "Notify");
    if (r >= 0)
        r = sd_bus_message_append(call, "susssasa{sv}i", kNoticeApp, uint32_t{0}, "", summary, body,
                                  0, 0, kNoticeTimeout);
    // The reply (the notification's number) is of no use here, and waiting for it could hold
    // the window up while a slow service starts.
    if (r >= 0) r = sd_bus_message_set_expect_reply(call, 0);
    if (r >= 0) r = sd_bus_send(bus, call, nullptr);
    if (r >= 0) r = sd_bus_flush(bus);
    sd_bus_message_unref(call);
    sd_bus_flush_close_unref(bus);
    return r >= 0;
}
