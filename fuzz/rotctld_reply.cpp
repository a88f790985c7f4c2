// Fuzzes the rotctld reply parser: the received bytes are read reply after reply, as the link
// does, for either query. A reply never takes more bytes than were received, a complete one
// takes at least one, and positions are finite and within kRotctldMaxDegrees.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tracking/RotctldReply.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "rotctld_reply: %s\n", what);
        std::abort();
    }
}

void ReadReplies(std::string_view received, RotctldQuery query) {
    while (!received.empty()) {
        const RotctldReply reply = ParseRotctldReply(received, query);
        if (reply.kind == RotctldReplyKind::INCOMPLETE || reply.kind == RotctldReplyKind::GARBAGE)
            return;
        Check(reply.length > 0, "a complete reply of no bytes");
        Check(reply.length <= received.size(), "a reply longer than the bytes received");
        if (reply.kind == RotctldReplyKind::POSITION) {
            Check(query == RotctldQuery::GET_POSITION, "a position in reply to a set");
            Check(std::isfinite(reply.azimuth) && std::isfinite(reply.elevation),
                  "a position that is not finite");
            Check(std::fabs(reply.azimuth) <= kRotctldMaxDegrees &&
                      std::fabs(reply.elevation) <= kRotctldMaxDegrees,
                  "a position beyond kRotctldMaxDegrees");
        }
        received.remove_prefix(reply.length);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    ReadReplies(received, RotctldQuery::GET_POSITION);
    ReadReplies(received, RotctldQuery::SET_POSITION);
    return 0;
}
