// The selection list at catalogue size: a sorted list box of several selections (as the
// satellite selection dialog has) refilled with N names in catalogue order, which is not the
// sorted order, with every tenth item selected as it comes, as a filter refills it on each
// keystroke, and the same names coming in their sorted order; every item selected at once; a
// page scrolled and painted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

constexpr int kList = 1025;

BOOL ListDialog(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

constexpr DialogItemTemplate kItems[] = {
    {"listbox", "", kList, 7, 26, 78, 97,
     LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
};
constexpr DialogTemplate kDialog =
    DialogOf(WS_POPUP | WS_DLGFRAME | WS_VISIBLE, 20, 20, 100, 130, nullptr, kItems);

// Names as a catalogue has them: a family name and a number, in no sorted order.
std::vector<std::string> Names(int count) {
    static const char* const families[] = {"STARLINK", "ONEWEB", "COSMOS", "IRIDIUM", "LEMUR",
                                           "FLOCK",    "NOAA",   "GPS",    "SL-16 R/B", "AO"};
    std::vector<std::string> names;
    uint32_t seed = 7;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        char name[40];
        std::snprintf(name, sizeof name, "%s-%u", families[(seed >> 16) % 10],
                      static_cast<unsigned>((seed >> 8) % 90000));
        names.push_back(name);
    }
    return names;
}

struct Fixture {
    HWND dialog = 0, list = 0;
    std::vector<std::string> names;
    explicit Fixture(int count) : names(Names(count)) {
        HeadlessStart(640, 480);
        dialog = CreateDialogIndirect(0, &kDialog, 0, ListDialog);
        list = GetDlgItem(dialog, kList);
        HeadlessPump();
    }
    void Refill() {
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (size_t i = 0; i < names.size(); ++i) {
            const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(names[i].c_str()));
            if (i % 10 == 0 && at >= 0) SendMessage(list, LB_SETSEL, TRUE, at);
        }
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
    }
};

void Refill(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.Refill();
        HeadlessPump();
    }
    state.counters["items"] = static_cast<double>(SendMessage(f.list, LB_GETCOUNT, 0, 0));
}
BENCHMARK(Refill)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void RefillInSortedOrder(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    std::sort(f.names.begin(), f.names.end());
    for (auto _ : state) {
        f.Refill();
        HeadlessPump();
    }
    state.counters["items"] = static_cast<double>(SendMessage(f.list, LB_GETCOUNT, 0, 0));
}
BENCHMARK(RefillInSortedOrder)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void SelectAll(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    f.Refill();
    HeadlessPump();
    for (auto _ : state) {
        SendMessage(f.list, LB_SETSEL, TRUE, -1);
        HeadlessPump();
    }
}
BENCHMARK(SelectAll)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void PaintAndPageDown(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    f.Refill();
    HeadlessPump();
    for (auto _ : state) {
        SendMessage(f.list, WM_VSCROLL, SB_PAGEDOWN, 0);
        HeadlessPump();
    }
}
BENCHMARK(PaintAndPageDown)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
