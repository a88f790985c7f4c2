// Fuzzes the hamlib link's state machine (PollHamlibLink, SendHamlibCommand) against a peer on
// a local socket pair that says what the input says, command after command.
//
// The input: a first byte of flags (bit 0: the peer closes the connection after its last
// word), a second giving the value lines of the first four commands (two bits each, 3 read
// as 0), then what the peer says after each command, segment by segment, separated by the
// byte 0xFF. The owner sends the next command once the link is ready and the peer has said
// all of its segment, as rotctld's and rigctld's owners do.
//
// The peer's words are delivered whole, one byte at a time, split in two at every byte, and
// cut off (the connection closed) at every byte. Every delivery must give the same events,
// the same answers and faults of the same kind as the whole one: where the bytes happen to
// be split never changes what the link makes of them. A connection closed mid-answer ends
// in a fault within a few polls, never in an answer made of a part, and what came before
// the close is what the whole delivery gave up to there. After every poll the link is
// consistent: down means no socket and nothing out, the inbox stays within its limit, and
// an answer's values lie within its text.
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tracking/HamlibLink.h"

namespace {

constexpr uint8_t kSeparator = 0xFF;
constexpr uint8_t kCloseAtEnd = 0x01;
constexpr int64_t kAnswerMs = 3600000;   // an hour: no answer times out during a run
constexpr int kPollLimit = 64;           // polls until NONE; more means the link spins
constexpr int kPollsToNoticeClose = 4;   // a closed connection is noticed within these
constexpr size_t kMostRunsPerKind = 256; // split and cut points tried, spread over the input
constexpr size_t kNoCut = static_cast<size_t>(-1);

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "hamlib_link: %s\n", what);
        std::abort();
    }
}

struct Script {
    bool closeAtEnd = false;
    uint8_t valueLines = 0; // two bits per command, for the first four
    std::vector<std::string> segments;
};

Script ReadScript(const uint8_t* data, size_t size) {
    Script script;
    if (size >= 1) script.closeAtEnd = (data[0] & kCloseAtEnd) != 0;
    if (size >= 2) script.valueLines = data[1];
    script.segments.emplace_back();
    for (size_t at = 2; at < size; ++at) {
        if (data[at] == kSeparator)
            script.segments.emplace_back();
        else
            script.segments.back().push_back(static_cast<char>(data[at]));
    }
    return script;
}

int ValueLines(const Script& script, size_t command) {
    const int lines = (script.valueLines >> (2 * (command % 4))) & 3;
    return lines > kHamlibMaxValues ? 0 : lines;
}

// What one event was, as far as it must not depend on how the bytes were split: the fault's
// kind, not its text, which quotes what had come so far.
struct Event {
    HamlibEvent kind = HamlibEvent::NONE;
    HamlibAnswerKind answer = HamlibAnswerKind::INCOMPLETE;
    int32_t code = 0;
    std::string values[kHamlibMaxValues];
    std::string fault;
    bool operator==(const Event& other) const {
        for (int index = 0; index < kHamlibMaxValues; ++index)
            if (values[index] != other.values[index]) return false;
        return kind == other.kind && answer == other.answer && code == other.code &&
               fault == other.fault;
    }
};

// By the fault's frame only: the quote within it is the peer's, and may say anything.
std::string FaultKind(const std::string& fault, const std::string& name) {
    const std::string answered = name + " answered \"";
    const std::string_view text = fault;
    const bool quotes = text.substr(0, answered.size()) == answered;
    const std::string_view unasked = "\" unasked";
    if (quotes && text.size() >= answered.size() + unasked.size() &&
        text.substr(text.size() - unasked.size()) == unasked)
        return "unasked";
    if (quotes && text.back() == '"') return "answered";
    if (fault == name + " closed the link") return "closed";
    if (fault == "no answer from " + name) return "no answer";
    return "other: " + fault;
}

void CheckLink(const HamlibLink& link) {
    Check(link.inbox.size() <= kHamlibInboxLimit, "the inbox beyond its limit");
    if (link.state == HamlibState::DOWN) {
        Check(!link.fd.open(), "a socket kept while down");
        Check(!link.busy && link.outbox.empty() && link.inbox.empty(), "a command kept while down");
        Check(!link.fault.empty(), "down without a reason");
    } else {
        Check(link.state == HamlibState::UP && link.fd.open(), "up without a socket");
    }
    Check(link.busy || link.outbox.empty(), "something to send with no command out");
}

Event TakeEvent(const HamlibLink& link, HamlibEvent kind) {
    Event event;
    event.kind = kind;
    if (kind == HamlibEvent::ANSWER) {
        const HamlibAnswer& answer = link.answer;
        Check(answer.kind == HamlibAnswerKind::REPORT || answer.kind == HamlibAnswerKind::VALUES,
              "an answer that is not one");
        Check(!link.busy, "still busy after the answer");
        Check(answer.length == link.answerText.size() && answer.length > 0,
              "an answer's length not its text's");
        event.answer = answer.kind;
        event.code = answer.kind == HamlibAnswerKind::REPORT ? answer.code : 0;
        if (answer.kind == HamlibAnswerKind::VALUES)
            for (int index = 0; index < kHamlibMaxValues; ++index) {
                const std::string_view value = answer.values[index];
                if (value.empty()) continue;
                Check(value.data() >= link.answerText.data() &&
                          value.data() + value.size() <=
                              link.answerText.data() + link.answerText.size(),
                      "a value outside its answer");
                event.values[index] = std::string(value);
            }
    }
    if (kind == HamlibEvent::FAULT) {
        Check(link.state == HamlibState::DOWN, "a fault that left the link up");
        event.fault = FaultKind(link.fault, link.name);
    }
    return event;
}

// One delivery of the script: the peer's words go out in pieces ending where `cut` says (and
// at every segment's end), or the connection is closed after `closeAt` bytes.
class Delivery {
  public:
    Delivery(const Script& script, const std::vector<bool>& cut, size_t closeAt)
        : script_(script), cut_(cut), closeAt_(closeAt) {}

    std::vector<Event> Run() {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
            std::abort(); // no descriptors left: the run cannot be made
        link_.name = "peer:4533";
        link_.fd = Descriptor(pair[0]);
        link_.state = HamlibState::UP;
        peer_ = Descriptor(pair[1]);
        SendCommand();
        size_t at = 0;
        for (const std::string& segment : script_.segments) {
            std::string piece;
            for (const char byte : segment) {
                piece.push_back(byte);
                ++at;
                if (at == closeAt_) return Close(piece);
                if (cut_[at]) Say(&piece);
            }
            Say(&piece);
            SendCommand();
        }
        if (script_.closeAtEnd) return Close("");
        CloseHamlibLink(&link_);
        return events_;
    }

  private:
    void SendCommand() {
        if (!HamlibReady(&link_)) return;
        const int lines = ValueLines(script_, commands_++);
        SendHamlibCommand(&link_,
                          lines == 2   ? "p\n"
                          : lines == 1 ? "f\n"
                                       : "P 1.0 2.0\n",
                          lines, kAnswerMs);
        if (link_.state == HamlibState::DOWN)
            events_.push_back(TakeEvent(link_, HamlibEvent::FAULT));
        CheckLink(link_);
    }

    // The peer says `piece`, reads the commands sent, and the link is polled until nothing
    // more happens. Once the link has dropped the connection the peer's words go nowhere.
    void Say(std::string* piece) {
        if (!piece->empty() && link_.state == HamlibState::UP) {
            const ssize_t sent = send(peer_.get(), piece->data(), piece->size(), MSG_NOSIGNAL);
            Check(sent == static_cast<ssize_t>(piece->size()), "the socket pair took a part");
        }
        piece->clear();
        char commands[512];
        while (recv(peer_.get(), commands, sizeof commands, MSG_DONTWAIT) > 0) {
        }
        PollUntilNothing();
    }

    void PollUntilNothing() {
        for (int round = 0; round < kPollLimit; ++round) {
            const HamlibEvent event = PollHamlibLink(&link_);
            CheckLink(link_);
            if (event == HamlibEvent::NONE) return;
            events_.push_back(TakeEvent(link_, event));
        }
        Check(false, "the link goes on without end");
    }

    std::vector<Event> Close(std::string piece) {
        Say(&piece);
        peer_.Reset();
        for (int round = 0; round < kPollsToNoticeClose && link_.state == HamlibState::UP; ++round)
            PollUntilNothing();
        Check(link_.state == HamlibState::DOWN, "a closed connection not noticed");
        return events_;
    }

    const Script& script_;
    const std::vector<bool>& cut_;
    size_t closeAt_;
    HamlibLink link_;
    Descriptor peer_;
    size_t commands_ = 0;
    std::vector<Event> events_;
};

void CheckSame(const std::vector<Event>& whole, const std::vector<Event>& other, const char* how) {
    if (whole == other) return;
    std::fprintf(stderr, "hamlib_link: delivered %s: %zu events, whole: %zu\n", how, other.size(),
                 whole.size());
    std::abort();
}

// Cut off after `at` bytes: a fault last, and before it what the whole delivery gave.
void CheckCutOff(const std::vector<Event>& whole, const std::vector<Event>& cut) {
    Check(!cut.empty() && cut.back().kind == HamlibEvent::FAULT, "a close that is no fault");
    Check(cut.size() - 1 <= whole.size(), "more events before a close than in the whole");
    for (size_t index = 0; index + 1 < cut.size(); ++index)
        Check(cut[index] == whole[index], "before the close, not what the whole gave");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Script script = ReadScript(data, size);
    size_t total = 0;
    for (const std::string& segment : script.segments)
        total += segment.size();
    std::vector<bool> cut(total + 1, false);
    const std::vector<Event> whole = Delivery(script, cut, kNoCut).Run();

    std::vector<bool> everyByte(total + 1, true);
    CheckSame(whole, Delivery(script, everyByte, kNoCut).Run(), "byte by byte");

    const size_t stride = total / kMostRunsPerKind + 1;
    for (size_t at = 1; at < total; at += stride) {
        cut[at] = true;
        CheckSame(whole, Delivery(script, cut, kNoCut).Run(), "split in two");
        cut[at] = false;
    }
    for (size_t at = 1; at <= total; at += stride)
        CheckCutOff(whole, Delivery(script, cut, at).Run());
    return 0;
}
