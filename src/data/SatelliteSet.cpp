// Loading the satellite set and keeping its default set.
//
// Each element block of the file becomes one hidden satellite window whose record receives the
// block whole; at start-up the mode file adds the mode tables and the default set of the
// profile chooses which satellites are shown. A file loaded later by the user keeps what the
// user had: its mode tables are read again and the satellites shown before stay shown.
#include "data/SatelliteSet.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/ModeFile.h"
#include "display/SatWindow.h"
#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/SatRecords.h"
#include "win/Windows.h"

namespace {

constexpr const char* kDefaultSetKey = "SatDefault";
constexpr char kNameEnd = ';';
constexpr const char* kErrorCaption = "PELIK: Error";
constexpr const char* kUnsavedTemplate = "Can't save the default set to %%";
constexpr int kUnsavedTextSize = 512; // the text with the profile's path, the NUL included

// A zero-filled movable block of kDefaultSetSize characters, locked; null when there is no
// memory. The handle goes to `block`.
char* AllocateNameBuffer(HGLOBAL* block) {
    *block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDefaultSetSize);
    if (*block == 0) return nullptr;
    char* buffer = static_cast<char*>(GlobalLock(*block));
    if (buffer == nullptr) GlobalFree(*block);
    return buffer;
}

void FreeNameBuffer(HGLOBAL block) {
    GlobalUnlock(block);
    GlobalFree(block);
}

void MeasureIconAids() {
    const DWORD extent = GetTextExtent(app.memoryDC, "+", 1);
    app.charExtent =
        SIZE{static_cast<int16_t>(LOWORD(extent)), static_cast<int16_t>(HIWORD(extent))};
    app.iconDC = CreateCompatibleDC(app.memoryDC);
    BITMAP picture = {};
    GetObject(app.satVisibleBitmap, sizeof picture, &picture);
    app.iconSize = SIZE{picture.bmWidth, picture.bmHeight};
}

// Stores a freshly read element set in the record of `window`.
void FillSatRecord(HWND window, const ElementSet* elements) {
    SatRecord* sat = LockSatRecord(window);
    if (sat == nullptr) return;
    sat->elements = *elements;
    sat->state.lastSampleTime = 0;
    sat->state.lastSampleRange = 0;
    UnlockSatRecord(window);
}

// Shows the first loaded satellite named `name`, as the default set asks.
void ShowDefaultSat(const char* name) {
    for (int slot = 0; slot < app.satCount; ++slot) {
        const HWND window = app.satWindows[slot];
        const LockedSatRecord sat(window);
        if (!sat) {
            MessageBeep(0);
            continue;
        }
        if (std::strcmp(sat->elements.name, name) == 0) {
            UpdateSat(window);
            ShowWindow(window, SW_SHOWNA);
            ++app.shownCount;
            return;
        }
    }
}

// Reads the element sets of the file at `path` into `sets`, at most kMaxSatellites of them,
// and returns how many more the file holds. A file that cannot be opened gives none.
int ReadSatelliteFile(const char* path, std::vector<ElementSet>* sets) {
    sets->clear();
    const OpenedFile file(path);
    if (!file) return 0;
    const BusyCursor busy;
    int leftOut = 0;
    ElementSet scratch = {};
    while (ReadElementBlock(file.get(), &scratch) != -1) {
        if (sets->size() < static_cast<std::size_t>(kMaxSatellites))
            sets->push_back(scratch);
        else
            ++leftOut;
        scratch = ElementSet{};
    }
    return leftOut;
}

// Replaces the whole set by one hidden satellite window per element set.
void ReplaceSatellites(const std::vector<ElementSet>& sets) {
    const BusyCursor busy;
    SelectSat(0);
    for (int slot = 0; slot < app.satCount; ++slot)
        SetSatWindow(slot, 0, nullptr);
    app.satCount = 0;
    app.shownCount = 0;
    int16_t loaded = 0;
    for (const ElementSet& elements : sets) {
        SetSatWindow(loaded, 1, elements.name);
        // A window that cannot be created leaves its slot empty; the set ends there, so that
        // the slots 0 to satCount - 1 always hold windows.
        if (app.satWindows[loaded] == 0) break;
        FillSatRecord(app.satWindows[loaded], &elements);
        ++loaded;
    }
    app.satCount = loaded;
}

std::string SatName(HWND window) {
    const SatRecord* sat = LockSatRecord(window);
    if (sat == nullptr) return std::string();
    std::string name = sat->elements.name;
    UnlockSatRecord(window);
    return name;
}

// The names of the shown satellites, in the set's order.
std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (int slot = 0; slot < app.satCount; ++slot) {
        const HWND window = app.satWindows[slot];
        if ((SatFlags(window) & SAT_SHOWN) != 0) names.push_back(SatName(window));
    }
    return names;
}

std::string SelectedName() {
    return app.selectedSat != 0 ? SatName(app.selectedSat) : std::string();
}

void ReportNoSatellites(const char* path) {
    const std::string text =
        "No satellites found in " + std::string(path) + " - the satellites loaded before are kept.";
    MessageBox(app.mainWindow, text.c_str(), kErrorCaption, MB_ICONEXCLAMATION);
}

// The set holds at most kMaxSatellites; the user learns that the file held more.
void ReportLeftOut(const char* path, int leftOut) {
    const std::string text = std::string(path) + " holds more than " +
                             std::to_string(kMaxSatellites) + " satellites - the first " +
                             std::to_string(kMaxSatellites) + " are loaded, " +
                             std::to_string(leftOut) + " left out.";
    MessageBox(app.mainWindow, text.c_str(), app.appName, MB_ICONEXCLAMATION);
}

// The profile could not be written (a directory without write access, a full disk, a file
// that is no profile): the old file is left whole, and the user is told which file it was.
void ReportUnsavedDefaultSet() {
    char text[kUnsavedTextSize];
    FillPlaceholder(kUnsavedTemplate, ProfilePath(), text, sizeof text);
    MessageBox(app.mainWindow, text, kErrorCaption, MB_ICONEXCLAMATION);
}

} // namespace

int InitSatelliteSet() {
    for (HWND& slot : app.satWindows)
        slot = 0;
    MeasureIconAids();
    LoadSatelliteFile(kSatelliteFileName);
    LoadModeFile(kModeFileName);
    RestoreDefaultSet();
    return 1;
}

void LoadSatelliteFile(const char* path) {
    std::vector<ElementSet> sets;
    const int leftOut = ReadSatelliteFile(path, &sets);
    ReplaceSatellites(sets);
    if (leftOut > 0) ReportLeftOut(path, leftOut);
}

int ReloadSatelliteFile(const char* path) {
    std::vector<ElementSet> sets;
    const int leftOut = ReadSatelliteFile(path, &sets);
    if (sets.empty()) {
        ReportNoSatellites(path);
        return 0;
    }
    const std::vector<std::string> shown = ShownNames();
    const std::string selected = SelectedName();
    ReplaceSatellites(sets);
    LoadModeFile(kModeFileName);
    for (const std::string& name : shown)
        ShowDefaultSat(name.c_str());
    const HWND again = selected.empty() ? HWND{} : FindSatWindow(selected.c_str());
    if (again != 0 && (SatFlags(again) & SAT_SHOWN) != 0) SelectSat(again);
    if (leftOut > 0) ReportLeftOut(path, leftOut);
    return 1;
}

void SaveDefaultSet() {
    HGLOBAL block;
    char* names = AllocateNameBuffer(&block);
    if (names == nullptr) {
        MessageBeep(0);
        return;
    }
    std::size_t used = 0;
    for (int slot = 0; slot < app.satCount; ++slot) {
        const HWND window = app.satWindows[slot];
        if ((SatFlags(window) & SAT_SHOWN) == 0) continue;
        const LockedSatRecord sat(window);
        if (!sat) {
            MessageBeep(0);
            continue;
        }
        // 50 names of at most 19 characters and their ";" always fit the 2500 characters.
        const int written = std::snprintf(names + used, kDefaultSetSize - used, "%s%c",
                                          sat->elements.name, kNameEnd);
        if (written > 0) used += static_cast<std::size_t>(written);
    }
    const BOOL saved = WriteProfileString(app.appName, kDefaultSetKey, names);
    // The box runs a loop of its own, so the buffer is given back before it opens.
    FreeNameBuffer(block);
    if (!saved) ReportUnsavedDefaultSet();
}

void RestoreDefaultSet() {
    HGLOBAL block;
    char* names = AllocateNameBuffer(&block);
    if (names == nullptr) {
        MessageBeep(0);
        return;
    }
    if (GetProfileString(app.appName, kDefaultSetKey, "", names, kDefaultSetSize) > 0) {
        char* name = names;
        for (char* end = std::strchr(name, kNameEnd); end != nullptr;
             end = std::strchr(name, kNameEnd)) {
            *end = '\0';
            ShowDefaultSat(name);
            name = end + 1;
        }
    }
    FreeNameBuffer(block);
}

void FreeSatelliteSet() {
    for (int slot = 0; slot < app.satCount; ++slot)
        SetSatWindow(slot, 0, nullptr);
    app.satCount = 0;
    app.shownCount = 0;
    DeleteDC(app.iconDC);
    app.iconDC = 0;
    DeleteObject(app.satVisibleBitmap);
    DeleteObject(app.satNotVisibleBitmap);
    app.satVisibleBitmap = 0;
    app.satNotVisibleBitmap = 0;
}
