// Scripts of steps for the loops that wait for a person: the modal loops of dialogs and
// message boxes, and menus, on the headless backend.
//
// A loop that has nothing to do calls the backend's idle hook; a script runs its next step
// there (a click, a key, a check), so that a test reads as the person's actions in order.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class IdleScript {
  public:
    // What a loop still waiting after the last step means.
    enum class WhenUsedUp {
        kLetTheLoopWait, // nothing: the hook says there is nothing to do
        kFailTheTest,    // the test fails, for a script that should have ended the loop
    };

    ~IdleScript() { Stop(); }

    // Installs the script as the idle hook, with `steps` to run.
    void Start(std::vector<std::function<void()>> steps, WhenUsedUp whenUsedUp);
    // Replaces the steps of an installed script, from the first.
    void Replace(std::vector<std::function<void()>> steps);
    // Removes the hook.
    void Stop();
    // Whether every step ran.
    bool Done() const { return next_ == steps_.size(); }

  private:
    bool RunNextStep();

    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    WhenUsedUp whenUsedUp_ = WhenUsedUp::kLetTheLoopWait;
    bool installed_ = false;
};
