// Non-blocking TCP with deadlines, for the rotctld link. A deadline is a point on the
// monotonic clock; every wait below ends by it, so a caller that gives one deadline to a
// whole exchange knows the longest it can take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

struct SocketAddress {
    sockaddr_storage address;
    socklen_t length;
};

// Now plus `ms` milliseconds, on the monotonic clock (in nanoseconds).
int64_t DeadlineAfter(int64_t ms);

// Looks `host` up (a name or a numeric address); the addresses to try, in order. The one
// call here that can wait on the system's resolver: make it once, not while tracking.
bool ResolveAddresses(const std::string& host, uint16_t port, std::vector<SocketAddress>* addresses,
                      std::string* reason);

// Connects to the first address that takes the connection. 0 with the socket in `fd`, else
// the errno of the last failure (ETIMEDOUT when the deadline came first).
int ConnectWithin(const std::vector<SocketAddress>& addresses, int64_t deadline, int* fd);

// Throws away bytes already received and not asked for. False when the peer has closed the
// connection, or keeps more than a few kilobytes waiting.
bool DiscardPending(int fd);

bool SendWithin(int fd, std::string_view text, int64_t deadline);

enum class Received : uint8_t { DATA, TIMEOUT, CLOSED };

// Waits for bytes and appends what came (at most a few hundred) to `text`.
Received ReceiveWithin(int fd, int64_t deadline, std::string* text);
