// A fresh headless layer per test, and a window class whose procedure records every message it
// gets (and hands it to a per-window handler when the test installs one).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/gdi/GdiInternal.h"

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class LayerTest : public ::testing::Test {
  public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

    static constexpr const char* kClass = "TestWindow";
    static constexpr const char* kDblClass = "TestDblWindow";

    void SetUp() override;
    void TearDown() override;

    // A window of kClass (or `cls`); children get `id` as their id.
    HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = 0, int id = 0,
              const char* cls = kClass, const char* title = "");

    // Messages `window` received, in order (0: every window's).
    std::vector<UINT> MessagesOf(HWND window) const;
    int Count(HWND window, UINT message) const;
    void ClearLog() { log.clear(); }

    static LayerTest* current;
    std::vector<Received> log;
    std::map<HWND, Handler> handlers;
};

// Runs every waiting message, painting included.
inline void Pump() {
    HeadlessPump();
}
