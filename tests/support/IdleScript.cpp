// A script of steps run from the headless backend's idle hook.
#include "support/IdleScript.h"

#include <gtest/gtest.h>

#include "win/backend/Headless.h"

void IdleScript::Start(std::vector<std::function<void()>> steps, WhenUsedUp whenUsedUp) {
    whenUsedUp_ = whenUsedUp;
    Replace(std::move(steps));
    // The hook holds `this`, so the script must stay at its address until Stop, which the
    // destructor calls.
    HeadlessSetIdleHook([this] { return RunNextStep(); });
    installed_ = true;
}

void IdleScript::Replace(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    next_ = 0;
}

void IdleScript::Stop() {
    // A script that was never started leaves a hook installed by another one alone.
    if (!installed_) return;
    HeadlessSetIdleHook({});
    installed_ = false;
}

bool IdleScript::RunNextStep() {
    if (next_ >= steps_.size()) {
        if (whenUsedUp_ == WhenUsedUp::kFailTheTest)
            ADD_FAILURE() << "a loop is still waiting after the last step";
        return false;
    }
    // The index moves on first: a step that opens a modal loop comes back here through the hook
    // and must get the next step, not itself.
    steps_[next_++]();
    return true;
}
