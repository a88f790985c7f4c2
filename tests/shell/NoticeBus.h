// A session bus of a test's own (dbus-daemon started by the test), with the test as the
// desktop's notification service on it: what PELIK sends as a notification is what it
// receives.
#pragma once

#include <sys/types.h>
#include <systemd/sd-bus.h>

#include <string>
#include <vector>

struct ReceivedNotice {
    std::string app;
    std::string summary;
    std::string body;
};

class NoticeBus {
  public:
    // Starts the bus, makes it the session bus of the process (DBUS_SESSION_BUS_ADDRESS) and
    // takes the service's name on it. Started() says whether all of that worked.
    NoticeBus();
    ~NoticeBus();
    NoticeBus(const NoticeBus&) = delete;
    NoticeBus& operator=(const NoticeBus&) = delete;
    bool Started() const { return service != nullptr; }
    // Takes what the bus has for the service, waiting up to `ms` of real time for `count`
    // notifications in all.
    const std::vector<ReceivedNotice>& Await(std::size_t count, int ms);

  private:
    static int Received(sd_bus_message* message, void* self, sd_bus_error* error);
    pid_t daemon = -1;
    sd_bus* service = nullptr;
    std::vector<ReceivedNotice> notices;
};
