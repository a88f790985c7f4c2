/*
 * Starts the headless layer anew for each test and keeps a log of what its windows receive. SetUp
 * points `current` at the running test and registers two classes with one shared procedure, which
 * is a plain function and finds the test only through that pointer. The procedure logs a message
 * first and then offers it to the window's handler; DefWindowProc gets it unless the handler
 * returns true. MessagesOf and Count read the log back, with window 0 standing for all windows.
 */
#include "LayerFixture.h"

LayerTest* LayerTest::current = nullptr;

namespace {

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LayerTest* t = LayerTest::current;
    if (t) {
        t->log.push_back(Received{window, message, wParam, lParam});
        auto it = t->handlers.find(window);
        LRESULT result = 0;
        if (it != t->handlers.end() && it->second(window, message, wParam, lParam, &result))
            return result;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

void LayerTest::SetUp() {
    current = this;
    HeadlessStart(640, 480);
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    wc.cbWndExtra = 8;
    ASSERT_TRUE(RegisterClass(&wc));
    // The structure is used again, so the second class differs from the first only in style and
    // name.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kDblClass;
    ASSERT_TRUE(RegisterClass(&wc));
}

void LayerTest::TearDown() {
    // `current` is cleared last, so a message that arrives during the restart still finds its
    // test.
    HeadlessStart(640, 480);
    current = nullptr;
}

HWND LayerTest::Make(DWORD style, int x, int y, int w, int h, HWND parent, int id, const char* cls,
                     const char* title) {
    // For a child window, CreateWindow takes the id in the menu parameter.
    return CreateWindow(cls, title, style, x, y, w, h, parent, static_cast<HMENU>(id), 0, nullptr);
}

std::vector<UINT> LayerTest::MessagesOf(HWND window) const {
    std::vector<UINT> out;
    for (const Received& r : log)
        if (window == 0 || r.window == window) out.push_back(r.message);
    return out;
}

int LayerTest::Count(HWND window, UINT message) const {
    int n = 0;
    for (const Received& r : log)
        if ((window == 0 || r.window == window) && r.message == message) ++n;
    return n;
}
