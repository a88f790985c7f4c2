/*
 * Runs a TCP exchange on a non-blocking socket so that each wait is cut off at a deadline the
 * caller chose. Host lookup fills a list of addresses, connecting walks that list and hands over
 * one open socket, and sending and receiving then work on it. Nothing is kept between calls: the
 * caller owns the socket and passes the same absolute deadline from step to step, so time spent in
 * one step is gone for the next. Stale input should be discarded before a command is sent, or it
 * would be read as the answer.
 */
#include "tracking/RotctldSocket.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int64_t kNanosecondsPerMs = 1000000;
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr size_t kReceiveChunk = 256;
constexpr int kDiscardReads = 8; // chunks of stale bytes tolerated before a command

enum class Wait : uint8_t { READY, TIMEOUT, FAILED };

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * kNanosecondsPerSecond + now.tv_nsec;
}

Wait WaitFor(int fd, short events, int64_t deadline) {
    for (;;) {
        // The time left is worked out afresh on each pass, so a signal that interrupts ppoll does
        // not lengthen the wait.
        const int64_t left = deadline - NowNs();
        if (left <= 0) return Wait::TIMEOUT;
        // ppoll wants seconds and nanoseconds apart: 1500000000 ns left becomes 1 s and 500000000
        // ns.
        const timespec wait{static_cast<time_t>(left / kNanosecondsPerSecond),
                            static_cast<long>(left % kNanosecondsPerSecond)};
        pollfd entry{fd, events, 0};
        const int result = ppoll(&entry, 1, &wait, nullptr);
        if (result > 0) return Wait::READY; // errors and hang-ups show in the next call
        if (result == 0) return Wait::TIMEOUT;
        if (errno != EINTR) return Wait::FAILED;
    }
}

bool Again(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// 0 when `fd` is connected, else why not.
int FinishConnect(int fd, int64_t deadline) {
    const Wait wait = WaitFor(fd, POLLOUT, deadline);
    if (wait == Wait::TIMEOUT) return ETIMEDOUT;
    if (wait == Wait::FAILED) return errno;
    int result = 0;
    socklen_t length = sizeof result;
    // A socket turns writable when its connect ends, whether it worked or not; only SO_ERROR tells
    // which, with 0 for success.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) != 0) return errno;
    return result;
}

} // namespace

int64_t DeadlineAfter(int64_t ms) {
    return NowNs() + ms * kNanosecondsPerMs;
}

bool ResolveAddresses(const std::string& host, uint16_t port, std::vector<SocketAddress>* addresses,
                      std::string* reason) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (result != 0) {
        *reason = result == EAI_NONAME ? "unknown host " + host
                                       : "cannot look up " + host + ": " + gai_strerror(result);
        return false;
    }
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        // An address too big for the storage is skipped, since the copy below would overrun it.
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SocketAddress to{};
        std::memcpy(&to.address, entry->ai_addr, entry->ai_addrlen);
        to.length = entry->ai_addrlen;
        addresses->push_back(to);
    }
    freeaddrinfo(found);
    if (addresses->empty()) *reason = "unknown host " + host;
    return !addresses->empty();
}

int ConnectWithin(const std::vector<SocketAddress>& addresses, int64_t deadline, int* fd) {
    // This is the answer for an empty list, where no attempt sets an error.
    int error = ECONNREFUSED;
    for (const SocketAddress& to : addresses) {
        // The deadline covers the whole list, so a first address that does not answer can use up
        // the time of those after it.
        if (NowNs() >= deadline) return ETIMEDOUT;
        const int s = socket(to.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s < 0) {
            error = errno;
            continue;
        }
        error = 0;
        // A non-blocking connect normally reports EINPROGRESS, which means it is still under way;
        // any other error is final for this address.
        if (connect(s, reinterpret_cast<const sockaddr*>(&to.address), to.length) != 0)
            error = errno == EINPROGRESS ? FinishConnect(s, deadline) : errno;
        if (error != 0) {
            // A failed socket is closed here, so the caller has one to close only when 0 is
            // returned.
            close(s);
            continue;
        }
        const int one = 1; // commands are a few bytes: send them at once
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        *fd = s;
        return 0;
    }
    return error;
}

bool DiscardPending(int fd) {
    char buffer[kReceiveChunk];
    // Eight reads of 256 bytes allow up to 2048; if all eight bring data the result is false, even
    // when nothing is left after them.
    for (int read = 0; read < kDiscardReads; ++read) {
        const ssize_t count = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count == 0) return false;
        // A read that would block means the queue is empty, which is the successful end.
        if (count < 0) return Again(errno);
    }
    return false;
}

// MSG_NOSIGNAL: a peer gone away is an error return here, not a SIGPIPE for the program.
bool SendWithin(int fd, std::string_view text, int64_t deadline) {
    size_t sent = 0;
    while (sent < text.size()) {
        // Sending is tried before any wait, so the deadline matters only once the socket's buffer
        // is full. A partial send carries on from `sent`; after a false return, part of the text
        // may already have gone out.
        const ssize_t count = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += static_cast<size_t>(count);
        } else if (count < 0 && Again(errno)) {
            if (WaitFor(fd, POLLOUT, deadline) != Wait::READY) return false;
        } else {
            return false;
        }
    }
    return true;
}

Received ReceiveWithin(int fd, int64_t deadline, std::string* text) {
    char buffer[kReceiveChunk];
    for (;;) {
        // A failed poll is also reported as TIMEOUT, so that result does not prove the deadline
        // has passed.
        if (WaitFor(fd, POLLIN, deadline) != Wait::READY) return Received::TIMEOUT;
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            text->append(buffer, static_cast<size_t>(count));
            return Received::DATA;
        }
        // Readiness can prove empty or a signal can interrupt the read; both go back to waiting
        // under the same deadline.
        if (count == 0 || !Again(errno)) return Received::CLOSED;
    }
}
