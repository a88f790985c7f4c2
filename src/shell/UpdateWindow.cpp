// The update's window and its worker. The worker touches no window: it runs the update and
// leaves what it has to say in the job, which the window reads on a timer.
#include "shell/UpdateWindow.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/DataFolder.h"
#include "data/SatelliteSet.h"
#include "shell/DataFolderStart.h"
#include "state/AppState.h"
#include "state/ClassNames.h"
#include "state/ProgramParts.h"
#include "update/UpdateRun.h"
#include "win/Windows.h"

namespace {

// Runs one element update at a time on a background thread and reports on it in a small popup
// window. UpdateElementsCommand opens the window, starts a job and sets a timer; each tick polls
// the job's `done` flag, and the tick that finds it set joins the thread, loads any newly written
// elements and relabels the button. Whether `update.job` is set decides what painting, closing and
// a repeated command do. The thread's own code reaches only the job, through a pointer, while
// `update` itself belongs to the window's side.
constexpr const char* kUpdateTitle = "Update elements";
// Shown without taking the keyboard from the main window, whose keys go on working.
constexpr DWORD kUpdateStyle = WS_POPUP | WS_CAPTION;
constexpr UINT kPollTimer = 1;
constexpr UINT kPollMs = 100;
constexpr int kButtonId = 1;
constexpr int kTextColumns = 72; // characters of a line
constexpr int kTextLines = 6;    // lines above the button
constexpr size_t kProfileValueSize = 4096;

// One run: the worker's thread and what it tells the window.
struct UpdateJob {
    std::thread worker;
    std::atomic<bool> cancel{false};
    // Set after `report` is complete, so whoever reads true here may read the report without
    // taking `lock`.
    std::atomic<bool> done{false};
    std::mutex lock;
    std::string status;  // under `lock`: which source is being fetched
    UpdateReport report; // the worker's until `done`

    // The thread holds a raw pointer to this object, so it must end before the members go;
    // destroying a joinable std::thread would also terminate the program. Setting `cancel` first
    // asks the run to stop instead of waiting for its full length.
    ~UpdateJob() {
        cancel = true;
        if (worker.joinable()) worker.join();
    }
};

struct UpdateState {
    HWND window = 0;
    HWND button = 0;
    std::unique_ptr<UpdateJob> job; // the run under way, or null
    std::vector<std::string> lines; // what the window shows once the run is over
};

constexpr UpdateState& update = programPart<UpdateState>.value;

// The sources' host and path, cut to a line.
std::string Shortened(const std::string& url) {
    std::string text = url;
    const size_t scheme = text.find("://");
    if (scheme != std::string::npos) text = text.substr(scheme + 3);
    // Anything over 52 characters becomes 49 plus three dots. The 20 columns left hold the text in
    // front: "Fetching 12 of 34: " takes 19.
    if (text.size() > kTextColumns - 20) text = text.substr(0, kTextColumns - 23) + "...";
    return text;
}

void StartJob() {
    UpdateOptions options;
    options.folder = DataFolderPath();
    char value[kProfileValueSize];
    GetProfileString(app.appName, "Sources", "", value, sizeof value);
    options.sources = SourcesOf(value);
    options.now = static_cast<int64_t>(std::time(nullptr));
    const std::string examples = ExamplesFolder();
    if (!examples.empty()) options.exampleElementFile = examples + "/pelik.sat";
    auto job = std::make_unique<UpdateJob>();
    // Stays valid after the unique_ptr is moved into `update.job` below, because the move hands
    // over ownership and leaves the job at its address.
    UpdateJob* running = job.get();
    options.cancel = &running->cancel;
    const size_t count = options.sources.size();
    // `index` counts from 0, so index 0 of 3 sources reads "Fetching 1 of 3". The lock is needed
    // because Paint copies the same string.
    options.progress = [running, count](size_t index, const std::string& url) {
        const std::lock_guard<std::mutex> held(running->lock);
        running->status = "Fetching " + std::to_string(index + 1) + " of " + std::to_string(count) +
                          ": " + Shortened(url);
    };
    {
        const std::lock_guard<std::mutex> held(running->lock);
        running->status = "Starting ...";
    }
    // `options` is captured by copy, since the local one is gone when StartJob returns and the
    // thread may still be running.
    running->worker = std::thread([running, options] {
        running->report = RunUpdate(options);
        running->done = true;
    });
    update.job = std::move(job);
    update.lines.clear();
}

// The run is over: its lines, and the new elements loaded.
void FinishJob() {
    // Taking the job out first means that no run counts as under way from here on, and that the
    // job is freed when this function returns.
    std::unique_ptr<UpdateJob> job = std::move(update.job);
    if (job->worker.joinable()) job->worker.join();
    const bool cancelled = job->cancel.load();
    // The sources' lines without their scheme, so that what each gave fits the line.
    for (const std::string& line : job->report.lines) {
        const size_t scheme = line.find("://");
        // Only a scheme at the start of the line is cut: "https" puts "://" at position 5, so the
        // text goes on from position 8. An address further along the line is kept whole.
        update.lines.push_back(scheme != std::string::npos && scheme < 6 ? line.substr(scheme + 3)
                                                                         : line);
    }
    if (cancelled) {
        update.lines.insert(update.lines.begin(), "Cancelled: nothing more was fetched.");
    } else if (job->report.elementsWritten) {
        const std::string& path = job->report.writtenPath;
        const size_t slash = path.find_last_of('/');
        if (ReloadSatelliteFile(path.c_str()))
            update.lines.push_back("Loaded from " +
                                   (slash == std::string::npos ? path : path.substr(slash + 1)) +
                                   ".");
    } else if (job->report.lines.empty()) {
        update.lines.push_back("No source gave elements.");
    }
    SetWindowText(update.button, "Close");
}

void Poll(HWND window) {
    // A tick that arrives once the job has been collected has nothing to do.
    if (!update.job) return;
    if (update.job->done) {
        KillTimer(window, kPollTimer);
        FinishJob();
    }
    InvalidateRect(window, nullptr, TRUE);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const int lineHeight = app.systemMetrics.tmHeight;
    std::vector<std::string> lines;
    // During a run only the status is shown, copied under the lock so that the worker is not held
    // up by the drawing. `report` is left alone here, as it may still be being written.
    if (update.job) {
        const std::lock_guard<std::mutex> held(update.job->lock);
        lines.push_back(update.job->status);
    } else {
        lines = update.lines;
    }
    int y = lineHeight / 2;
    const int x = app.systemMetrics.tmAveCharWidth;
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kTextLines); ++i) {
        std::string line = lines[i];
        if (line.size() > static_cast<size_t>(kTextColumns))
            line = line.substr(0, kTextColumns - 3) + "...";
        TextOut(dc, x, y, line.c_str(), static_cast<int>(line.size()));
        y += lineHeight;
    }
    EndPaint(window, &paint);
}

// Serves the button and the caption's close alike. During a run it only raises the flag; the poll
// that sees the worker finish relabels the button, and a further close then destroys the window.
void Close(HWND window) {
    if (update.job) {
        // Cancel first: the window stays until the worker has stopped and said so.
        update.job->cancel = true;
        return;
    }
    DestroyWindow(window);
}

} // namespace

LRESULT UPDATEWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_TIMER: Poll(window); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kButtonId) Close(window);
        return 0;
    case WM_CLOSE: Close(window); return 0;
    case WM_DESTROY:
        KillTimer(window, kPollTimer);
        // Clearing the handles lets the next command create a new window instead of raising one
        // that no longer exists.
        if (window == update.window) {
            update.window = 0;
            update.button = 0;
        }
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void UpdateElementsCommand(HWND owner) {
    if (update.window != 0) {
        // The zeros for position and size are ignored because of the two flags; the window is only
        // raised.
        SetWindowPos(update.window, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // A window left open after a finished run is used again. Its button and timer need setting
        // anew, since the end of the run changed the label and stopped the timer.
        if (!update.job) {
            StartJob();
            SetWindowText(update.button, "Cancel");
            SetTimer(update.window, kPollTimer, kPollMs);
            InvalidateRect(update.window, nullptr, TRUE);
        }
        return;
    }
    char className[kClassNameSize];
    MakeClassName(className, "Update");
    const int charWidth = app.systemMetrics.tmAveCharWidth;
    const int lineHeight = app.systemMetrics.tmHeight;
    const int buttonWidth = 10 * charWidth;
    const int buttonHeight = lineHeight * 3 / 2;
    const int width = (kTextColumns + 2) * charWidth;
    // With a line height of 16 the client area is 7 * 16 + 24 + 8 = 144 high. The six lines run
    // from 8 to 104 and the button starts at 112, half a line below them.
    const int height = GetSystemMetrics(SM_CYCAPTION) + (kTextLines + 1) * lineHeight +
                       buttonHeight + lineHeight / 2;
    RECT main;
    GetWindowRect(owner, &main);
    update.window = CreateWindow(className, kUpdateTitle, kUpdateStyle, main.left + 40,
                                 main.top + 60, width, height, owner, 0, app.instance, nullptr);
    // No job is started without a window, as its timer is what collects the result.
    if (update.window == 0) return;
    const int clientHeight = height - GetSystemMetrics(SM_CYCAPTION);
    update.button = CreateWindow(
        "button", "Cancel", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, (width - buttonWidth) / 2,
        clientHeight - buttonHeight - lineHeight / 2, buttonWidth, buttonHeight, update.window,
        HMENU(kButtonId), app.instance, nullptr);
    ShowWindow(update.window, SW_SHOWNOACTIVATE);
    StartJob();
    SetTimer(update.window, kPollTimer, kPollMs);
}

// Stays true after the worker has ended, until the poll that collects its result.
bool UpdateUnderWay() {
    return static_cast<bool>(update.job);
}

HWND UpdateElementsWindow() {
    return update.window;
}
