/*
 * Sets up a headless screen and an owner window for each test, and notes the commands, clicks and
 * characters that reach the owner. The window procedure is a plain function, so it finds the
 * running test through a file-scope pointer, which is set before the window exists and cleared at
 * the end. Steps handed to Script replace the empty script installed by SetUp.
 */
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
    // Starts with no steps, so a test that never calls Script has its loops left waiting.
    script.Start({}, IdleScript::WhenUsedUp::kLetTheLoopWait);
}

void LayerTest::TearDown() {
    script.Stop();
    SetMessageBoxObserver(nullptr);
    current = nullptr;
}

void LayerTest::Script(std::vector<std::function<void()>> steps) {
    script.Replace(std::move(steps));
}
