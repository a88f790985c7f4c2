// The test's own session bus and notification service.
#include "NoticeBus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

// `service` is set last, once the name and the filter are in place, so each early return leaves
// Started() false. The destructor looks at `daemon` and `service` separately and so cleans up
// after a half-finished start.
NoticeBus::NoticeBus() {
    int address[2];
    if (pipe(address) != 0) return;
    daemon = fork();
    if (daemon == 0) {
        dup2(address[1], STDOUT_FILENO);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With its own write end closed, the parent's read ends when the child dies without printing
    // an address, instead of waiting for ever.
    close(address[1]);
    char text[512] = {};
    std::size_t got = 0;
    while (daemon > 0 && got < sizeof text - 1) {
        const ssize_t n = read(address[0], text + got, 1);
        if (n <= 0 || text[got] == '\n') break;
        ++got;
    }
    close(address[0]);
    text[got] = '\0';
    if (got == 0) return;
    // Must come before sd_bus_open_user, which takes the address from this variable.
    setenv("DBUS_SESSION_BUS_ADDRESS", text, 1);
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return;
    if (sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0 ||
        sd_bus_add_filter(bus, nullptr, Received, this) < 0) {
        sd_bus_flush_close_unref(bus);
        return;
    }
    service = bus;
}

NoticeBus::~NoticeBus() {
    if (service != nullptr) sd_bus_flush_close_unref(service);
    if (daemon > 0) {
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

int NoticeBus::Received(sd_bus_message* message, void* self, sd_bus_error*) {
    if (!sd_bus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify"))
        return 0;
    const char* app = nullptr;
    uint32_t replaces = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    // Reads the first five arguments of Notify and leaves the rest. The pointers belong to the
    // message; the strings of ReceivedNotice copy the text before it goes.
    if (sd_bus_message_read(message, "susss", &app, &replaces, &icon, &summary, &body) >= 0)
        static_cast<NoticeBus*>(self)->notices.push_back({app, summary, body});
    return 0;
}

const std::vector<ReceivedNotice>& NoticeBus::Await(std::size_t count, int ms) {
    if (service == nullptr) return notices;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Handles everything waiting before looking at the count and the time, then sleeps at most 50
    // ms (50000 microseconds) per round. `count` includes notices from earlier calls.
    for (;;) {
        while (sd_bus_process(service, nullptr) > 0) {
        }
        if (notices.size() >= count || std::chrono::steady_clock::now() >= end) break;
        sd_bus_wait(service, 50000);
    }
    return notices;
}
