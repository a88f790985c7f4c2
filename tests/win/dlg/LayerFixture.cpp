#include "LayerFixture.h"

namespace {

LayerTest* current = nullptr;

LRESULT OWNERWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace

LayerTest* CurrentLayerTest() {
    return current;
}

namespace {

LRESULT OWNERWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LayerTest* test = CurrentLayerTest();
    switch (message) {
    case WM_COMMAND:
        if (test != nullptr) test->ownerCommands.push_back(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (test != nullptr) test->ownerInput.push_back("click");
        return 0;
    case WM_CHAR:
        if (test != nullptr) test->ownerInput.push_back("char");
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

void LayerTest::SetUp() {
    current = this;
    HeadlessStart(640, 480);
    SetMessageBoxObserver(nullptr);
    ClearMessageBoxLog();
    WNDCLASS wc = {};
    wc.lpfnWndProc = OWNERWNDPROC;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TestOwner";
    ASSERT_TRUE(RegisterClass(&wc));
    owner = CreateWindow("TestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0,
                         0, 0, nullptr);
    ASSERT_NE(owner, 0);
    HeadlessPump();
    HeadlessSetIdleHook([this] {
        if (next >= pending.size()) return false;
        pending[next++]();
        return true;
    });
}

void LayerTest::TearDown() {
    HeadlessSetIdleHook(nullptr);
    SetMessageBoxObserver(nullptr);
    current = nullptr;
}

POINT LayerTest::CentreOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return POINT{static_cast<int16_t>((r.left + r.right) / 2),
                 static_cast<int16_t>((r.top + r.bottom) / 2)};
}

void LayerTest::ClickOn(HWND window, WPARAM modifiers) {
    POINT p = CentreOf(window);
    HeadlessClick(p.x, p.y, 1, modifiers);
}

void LayerTest::Script(std::vector<std::function<void()>> steps) {
    pending = std::move(steps);
    next = 0;
}
