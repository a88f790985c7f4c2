#include "tracking/HamlibSocket.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int64_t kNanosecondsPerMs = 1000000;
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr size_t kReceiveChunk = 512;

LinkClock linkClock = MonotonicNs; // SetLinkClock's

bool Again(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

int AddAddresses(const std::string& host, uint16_t port, int flags,
                 std::vector<SocketAddress>* addresses, std::string* reason);
bool SystemResolver(const std::string& host, uint16_t port, std::vector<SocketAddress>* addresses,
                    std::string* reason);

HostResolver resolver = SystemResolver;

} // namespace

struct HostLookup {
    std::string host;                 // what is looked up
    uint16_t port = 0;                // and its port
    HostResolver resolve = nullptr;   // the resolver in place when the look-up started
    std::shared_ptr<HostLookup> self; // keeps the look-up while its thread runs
    std::mutex mutex;
    bool done = false; // the fields below hold the result
    bool found = false;
    std::vector<SocketAddress> addresses;
    std::string reason;
};

namespace {

// The look-up's thread: it asks the resolver, leaves the result and lets go of the look-up,
// which ends with it unless its link still holds it.
void* RunLookup(void* data) {
    HostLookup* lookup = static_cast<HostLookup*>(data);
    std::vector<SocketAddress> addresses;
    std::string reason;
    const bool found = lookup->resolve(lookup->host, lookup->port, &addresses, &reason);
    std::shared_ptr<HostLookup> keep;
    {
        const std::lock_guard<std::mutex> hold(lookup->mutex);
        lookup->found = found;
        lookup->addresses = std::move(addresses);
        lookup->reason = std::move(reason);
        lookup->done = true;
        keep = std::move(lookup->self);
    }
    return nullptr;
}

} // namespace

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * kNanosecondsPerSecond + now.tv_nsec;
}

void SetLinkClock(LinkClock clock) {
    linkClock = clock != nullptr ? clock : MonotonicNs;
}

int64_t LinkNowNs() {
    return linkClock();
}

int64_t DeadlineAfter(int64_t ms) {
    return LinkNowNs() + ms * kNanosecondsPerMs;
}

bool NumericAddresses(const std::string& host, uint16_t port,
                      std::vector<SocketAddress>* addresses) {
    addresses->clear();
    AddAddresses(host, port, AI_NUMERICHOST, addresses, nullptr);
    return !addresses->empty();
}

void SetHostResolver(HostResolver newResolver) {
    resolver = newResolver != nullptr ? newResolver : SystemResolver;
}

// A thread that cannot be made is a look-up that failed, not the end of the program.
std::shared_ptr<HostLookup> StartLookup(const std::string& host, uint16_t port) {
    std::shared_ptr<HostLookup> lookup = std::make_shared<HostLookup>();
    lookup->host = host;
    lookup->port = port;
    lookup->resolve = resolver;
    lookup->self = lookup;
    pthread_attr_t attributes;
    bool started = pthread_attr_init(&attributes) == 0;
    if (started) {
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        started = pthread_create(&thread, &attributes, RunLookup, lookup.get()) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        lookup->self.reset();
        lookup->reason = "cannot look up " + host + ": no thread for the look-up";
        lookup->done = true;
    }
    return lookup;
}

LookupResult TakeLookup(HostLookup* lookup, std::vector<SocketAddress>* addresses,
                        std::string* reason) {
    const std::lock_guard<std::mutex> hold(lookup->mutex);
    if (!lookup->done) return LookupResult::PENDING;
    if (!lookup->found) {
        *reason = lookup->reason;
        return LookupResult::FAILED;
    }
    *addresses = lookup->addresses;
    return LookupResult::FOUND;
}

namespace {

// getaddrinfo with `flags`; the addresses it gives are appended. Its result code.
int AddAddresses(const std::string& host, uint16_t port, int flags,
                 std::vector<SocketAddress>* addresses, std::string* reason) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | flags;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (result != 0) {
        // A name server that does not answer is said in words that fit the dialog's line.
        if (reason)
            *reason = result == EAI_NONAME ? "unknown host " + host
                      : result == EAI_AGAIN
                          ? "no answer looking up " + host
                          : "cannot look up " + host + ": " + gai_strerror(result);
        return result;
    }
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SocketAddress to{};
        std::memcpy(&to.address, entry->ai_addr, entry->ai_addrlen);
        to.length = entry->ai_addrlen;
        addresses->push_back(to);
    }
    freeaddrinfo(found);
    return 0;
}

bool SystemResolver(const std::string& host, uint16_t port, std::vector<SocketAddress>* addresses,
                    std::string* reason) {
    AddAddresses(host, port, 0, addresses, reason);
    if (addresses->empty() && reason->empty()) *reason = "unknown host " + host;
    return !addresses->empty();
}

} // namespace

int StartConnect(const SocketAddress& to, Descriptor* socket) {
    Descriptor s(::socket(to.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!s.open()) return errno;
    const int one = 1; // commands are a few bytes: send them at once
    setsockopt(s.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const bool connected =
        connect(s.get(), reinterpret_cast<const sockaddr*>(&to.address), to.length) == 0;
    const int error = connected ? 0 : errno;
    // An interrupted connect goes on in the background, so it counts as in progress; on other
    // errors `s` closes the new socket and `*socket` is not touched.
    if (!connected && error != EINPROGRESS && error != EINTR) return error;
    *socket = std::move(s);
    return connected ? 0 : EINPROGRESS;
}

int ConnectProgress(int fd) {
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, 0);
    if (ready < 0) return Again(errno) ? EINPROGRESS : errno;
    if (ready == 0) return EINPROGRESS;
    int result = 0;
    socklen_t length = sizeof result;
    // Readiness means the attempt has ended, not that it succeeded; SO_ERROR tells which, with 0
    // for connected.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) != 0) return errno;
    return result;
}

// MSG_NOSIGNAL: a peer gone away is an error return here, not a SIGPIPE for the program.
bool SendSome(int fd, std::string* outbox) {
    while (!outbox->empty()) {
        const ssize_t count = send(fd, outbox->data(), outbox->size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            outbox->erase(0, static_cast<size_t>(count));
        } else if (count < 0 && Again(errno)) {
            return true;
        } else {
            return false;
        }
    }
    return true;
}

Received ReceiveSome(int fd, std::string* inbox, size_t limit) {
    char buffer[kReceiveChunk];
    Received result = Received::NOTHING;
    while (inbox->size() < limit) {
        const size_t room = limit - inbox->size();
        const ssize_t count =
            recv(fd, buffer, room < sizeof buffer ? room : sizeof buffer, MSG_DONTWAIT);
        if (count > 0) {
            inbox->append(buffer, static_cast<size_t>(count));
            result = Received::DATA;
            // Acknowledged at once: hamlib's daemons write an answer in pieces, and a delayed
            // acknowledgement holds the next piece back 40 ms, every command.
            const int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
        } else if (count < 0 && Again(errno)) {
            return result;
        } else {
            return Received::CLOSED;
        }
    }
    return result;
}
