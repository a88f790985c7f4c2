// Non-blocking TCP for the hamlib links. Nothing here waits: a connection is started and then
// asked how it is going, bytes are sent and received as far as the socket takes and gives
// them at once, and the callers keep their own deadlines on the links' clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <vector>

#include "tracking/Descriptor.h"

struct SocketAddress {
    sockaddr_storage address;
    socklen_t length;
};

// The monotonic clock in nanoseconds.
int64_t MonotonicNs();

// The links' clock in nanoseconds: every deadline, retry and period of the hamlib links is
// read from it. It is the monotonic clock unless the program gives another (the tests run the
// links on a clock of their own, so that a deadline passes without being waited out).
using LinkClock = int64_t (*)();
void SetLinkClock(LinkClock clock); // null: the monotonic clock again
int64_t LinkNowNs();
// The links' clock `ms` milliseconds from now.
int64_t DeadlineAfter(int64_t ms);

// The addresses of `host` when it is a numeric address (IPv4, or IPv6 without brackets),
// read without asking any name server; false for a name, which StartLookup looks up.
bool NumericAddresses(const std::string& host, uint16_t port,
                      std::vector<SocketAddress>* addresses);

// A look-up of `host` (a name) made on a thread of its own, so that waiting on the resolver
// holds nothing up: the only way a name is looked up here. Whoever started it asks
// TakeLookup; one that drops it leaves the thread to end by itself.
struct HostLookup;
std::shared_ptr<HostLookup> StartLookup(const std::string& host, uint16_t port);
enum class LookupResult : uint8_t { PENDING, FOUND, FAILED };
// FOUND: the addresses in `addresses`; FAILED: the reason in `reason`.
LookupResult TakeLookup(HostLookup* lookup, std::vector<SocketAddress>* addresses,
                        std::string* reason);

// How names are looked up: the system's resolver, or (tests) one in its place until it is set
// back with null. Takes effect for look-ups started afterwards.
using HostResolver = bool (*)(const std::string& host, uint16_t port,
                              std::vector<SocketAddress>* addresses, std::string* reason);
void SetHostResolver(HostResolver resolver);

// Starts connecting a new non-blocking socket, put in `socket`, to `to`. 0: connected
// already; EINPROGRESS: ask ConnectProgress; anything else: the errno of the failure (no
// socket left).
int StartConnect(const SocketAddress& to, Descriptor* socket);
// 0 once `fd` is connected, EINPROGRESS while it is still connecting, else why it failed.
int ConnectProgress(int fd);

// Sends as much of `outbox` as the socket takes now and removes it from there. False when
// the connection failed.
bool SendSome(int fd, std::string* outbox);

enum class Received : uint8_t { DATA, NOTHING, CLOSED };

// Appends what has come (at most `limit` bytes in all in `inbox`) without waiting. DATA when
// something came, NOTHING when nothing is waiting or `inbox` is full, CLOSED when the peer
// has closed the connection or it failed.
Received ReceiveSome(int fd, std::string* inbox, size_t limit);
