// Fuzzes the element file reader as the loader uses it: blocks are taken from the whole file
// while the reader gives them (at most the loader's 50), and each set is then propagated at a
// few times and viewed from a station. Nothing may crash, hang or be undefined, and every
// position is either a real one or the model's no-position (latitude, longitude, radius NaN).
// The same blocks read from the text in memory (as the loader reads them) must be the very
// same, field by field and bit by bit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "InputFile.h"
#include "model/ElementReader.h"
#include "model/Observer.h"
#include "model/Propagation.h"

namespace {

constexpr int kMaxBlocks = 50; // the loader's kMaxSatellites
constexpr int32_t kDay = 86400;
constexpr int32_t kYear = 365 * kDay;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "element_reader: %s\n", what);
        std::abort();
    }
}

void ComputeAt(const ElementSet& elements, int32_t t) {
    SatState state = {};
    ComputeSatPosition(elements, t, &state);
    if (SatHasPosition(&state)) {
        Check(std::isfinite(state.latitude) && std::fabs(state.latitude) <= 90.0,
              "latitude outside -90 to 90");
        Check(std::isfinite(state.longitude) && state.longitude > -180.0 - 1e-9 &&
                  state.longitude <= 180.0 + 1e-9,
              "longitude outside -180 to 180");
        Check(state.phase >= 0 && (elements.maxPhase == 0 || state.phase < elements.maxPhase),
              "phase outside 0 to maxPhase - 1");
    }
    ComputeObserverView(elements, t, &state);
}

// Whether two blocks have the same fields, bit for bit (NaN as NaN).
template <typename T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An epoch that leaves out the date and time takes them from the clock, which may tick
// between the two reads.
bool SameEpoch(int32_t a, int32_t b) {
    return a == b || (a >= 0 && b >= 0 && (a > b ? a - b : b - a) <= 1);
}

bool SameBlock(const ElementSet& a, const ElementSet& b) {
    return SameBits(a.name, b.name) && SameBits(a.catalogNumber, b.catalogNumber) &&
           SameBits(a.elementSet, b.elementSet) && a.epochRev == b.epochRev &&
           SameEpoch(a.epochTime, b.epochTime) && SameBits(a.inclination, b.inclination) &&
           SameBits(a.raOfNode, b.raOfNode) && SameBits(a.eccentricity, b.eccentricity) &&
           SameBits(a.argOfPerigee, b.argOfPerigee) && SameBits(a.meanAnomaly, b.meanAnomaly) &&
           SameBits(a.meanMotion, b.meanMotion) && SameBits(a.decayRate, b.decayRate) &&
           SameBits(a.semiMajorAxis, b.semiMajorAxis) && SameBits(a.beacon, b.beacon) &&
           a.maxPhase == b.maxPhase && a.modeCount == b.modeCount &&
           a.modeTable == b.modeTable && SameBits(a.orbit, b.orbit);
}

// t + delta, kept within 32 bits as the clock is.
int32_t Shifted(int32_t t, int64_t delta) {
    const int64_t sum = static_cast<int64_t>(t) + delta;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Station kStation = {"FUZZ", 46.05, 14.5, 300.0};
    SetStation(&kStation);
    std::FILE* file = OpenInputFile(data, size);
    if (file == nullptr) return 0;
    ElementSet sets[kMaxBlocks];
    int count = 0;
    ElementSet scratch = {};
    while (count < kMaxBlocks && ReadElementBlock(file, &scratch) != -1) {
        sets[count++] = scratch;
        scratch = ElementSet{};
    }
    std::fclose(file);
    const char* text = reinterpret_cast<const char*>(data);
    size_t position = 0;
    for (int i = 0; i <= count && i < kMaxBlocks; ++i) {
        ElementSet fromText = {};
        const bool more = ReadElementBlockAt(text, size, &position, &fromText) != -1;
        Check(more == (i < count), "the text gives another number of blocks than the file");
        if (!more) break;
        Check(SameBlock(fromText, sets[i]), "a block read from the text differs from the file's");
    }
    for (int i = 0; i < count; ++i) {
        const ElementSet& set = sets[i];
        Check(set.name[kSatNameSize - 1] == '\0', "name not terminated");
        Check(set.catalogNumber[kCatalogNumberSize - 1] == '\0', "catalog number not terminated");
        Check(set.elementSet[kElementSetSize - 1] == '\0', "element set not terminated");
        ComputeAt(set, set.epochTime);
        ComputeAt(set, Shifted(set.epochTime, kDay));
        ComputeAt(set, Shifted(set.epochTime, -static_cast<int64_t>(kYear)));
        ComputeAt(set, std::numeric_limits<int32_t>::max());
    }
    return 0;
}
