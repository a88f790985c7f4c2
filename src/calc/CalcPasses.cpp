// The passes of a whole catalogue. Each thread takes the next satellite not yet taken, so that
// a slow one (a deep-space orbit, a satellite in view all day) holds up no other, and puts its
// passes in that satellite's own slot; the slots are joined in the records' order and sorted
// by AOS only when every thread is done, so that the order never depends on which thread was
// faster. The pass finder works on a copy of each record and keeps nothing between calls.
#include "calc/CalcPasses.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "model/ModelPasses.h"
#include "model/Observer.h"

namespace {

struct PassWork {
    const std::vector<const SatRecord*>* records;
    double start;
    double end;
    double minElevation;
    std::vector<std::vector<Pass>>* found; // a slot per record
    std::atomic<std::size_t> next{0};      // the next record to take
};

void FindPassesOfTheRest(PassWork* work) {
    const std::size_t count = work->records->size();
    for (;;) {
        const std::size_t index = work->next.fetch_add(1, std::memory_order_relaxed);
        if (index >= count) return;
        FindRecordPasses((*work->records)[index], work->start, work->end, work->minElevation,
                         &(*work->found)[index]);
    }
}

} // namespace

int ProcessorThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(count, 1, kMaxPassThreads);
}

std::vector<CatalogPass> FindCatalogPasses(const std::vector<const SatRecord*>& records,
                                           double start, double end, double minElevation,
                                           int threads) {
    std::vector<std::vector<Pass>> found(records.size());
    PassWork work;
    work.records = &records;
    work.start = start;
    work.end = end;
    work.minElevation = minElevation;
    work.found = &found;
    const std::size_t helpers =
        std::min(records.size(), static_cast<std::size_t>(std::clamp(threads, 1, kMaxPassThreads))) -
        (records.empty() ? 0 : 1);
    // The station's derived terms are worked out on first use; worked out here, before the
    // threads share the station, they are only read while the threads run.
    StationTermsOf(*CurrentStation());
    std::vector<std::thread> running;
    running.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        running.emplace_back(FindPassesOfTheRest, &work);
    FindPassesOfTheRest(&work); // the calling thread is one of them
    for (std::thread& thread : running)
        thread.join();

    std::size_t total = 0;
    for (const std::vector<Pass>& passes : found)
        total += passes.size();
    std::vector<CatalogPass> all;
    all.reserve(total);
    for (std::size_t index = 0; index < found.size(); ++index)
        for (const Pass& pass : found[index])
            all.push_back({static_cast<int>(index), pass});
    std::stable_sort(all.begin(), all.end(), [](const CatalogPass& a, const CatalogPass& b) {
        return a.pass.aosTime < b.pass.aosTime;
    });
    return all;
}
