// The tracker's station file, read with its problems told.
#include "data/StationReport.h"

#include <cstdio>

#include "data/StationFile.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/backend/Backend.h"

namespace {

constexpr const char* kStationCaption = "PELIK: Station";

} // namespace

void TellStationProblem(HWND owner, const std::string& problem, const char* after) {
    // A run without a screen has its boxes on standard error already.
    if (CurrentBackend() != HeadlessBackend())
        std::fprintf(stderr, "pelik: %s. %s\n", problem.c_str(), after);
    const std::string text = problem + ".\n" + after;
    MessageBox(owner, text.c_str(), kStationCaption, MB_ICONEXCLAMATION);
}

bool LoadStationFileTold(const char* path) {
    StationProblem problem;
    const StationFileResult result = LoadStationFile(path, &problem);
    if (result == StationFileResult::kRead) return true;
    // A file without a station line names no station: a new, empty one is no mistake.
    if (result == StationFileResult::kEmpty) return false;
    if (result == StationFileResult::kMissing && path == nullptr) return false;
    // At start-up the main window is not shown yet: the box then stands on its own.
    const HWND owner = IsWindowVisible(app.mainWindow) ? app.mainWindow : HWND{};
    TellStationProblem(owner, StationProblemText(path, problem), "The station stays as it was.");
    return false;
}
