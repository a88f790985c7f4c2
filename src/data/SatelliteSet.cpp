// Loading the satellite set and keeping its default set.
//
// Each satellite of the file (an element block, or a two-line set with its model's constants)
// becomes one record of the catalogue; at start-up the mode file adds the mode tables and the
// default set of the profile chooses which satellites are shown. A file loaded later by the
// user keeps what the user had: its mode tables are read again and the satellites shown before
// stay shown. The shown set is changed here and the map told, which makes the icons.
#include "data/SatelliteSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ModeFile.h"
#include "data/SatelliteFile.h"
#include "data/TransmitterModes.h"
#include "model/ElementReader.h"
#include "model/SatCatalogue.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/ProgramMessages.h"
#include "state/ProgramParts.h"
#include "state/ShownSet.h"
#include "win/Windows.h"

namespace {

constexpr const char* kDefaultSetKey = "SatDefault";
constexpr char kNameEnd = ';';
constexpr const char* kErrorCaption = "PELIK: Error";
constexpr const char* kUnsavedTemplate = "Can't save the default set to %%";
constexpr int kUnsavedTextSize = 512; // the text with the profile's path, the NUL included
// The largest buffer a default set is read into: twice the profile's 1 MiB, which no value
// of a readable profile reaches.
constexpr int kLargestDefaultSetRead = 2 << 20;

// What the loads keep with the notice in app.satFileNotice.
struct NoticeState {
    bool warns = false; // the notice names a fault, not only sets left out
};
constexpr NoticeState& notice = programPart<NoticeState>.value;

// The default set's names: a zero-filled movable block of `size` characters, locked for the
// life of the owner and freed with it; null when there is no memory.
class NameBuffer {
  public:
    explicit NameBuffer(int size = kDefaultSetSize)
        : block_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size))) {
        if (block_ != 0) text_ = static_cast<char*>(GlobalLock(block_));
    }
    ~NameBuffer() {
        if (text_ != nullptr) GlobalUnlock(block_);
        if (block_ != 0) GlobalFree(block_);
    }
    NameBuffer(const NameBuffer&) = delete;
    NameBuffer& operator=(const NameBuffer&) = delete;

    char* get() const { return text_; }

  private:
    HGLOBAL block_;
    char* text_ = nullptr;
};

void MeasureIconAids() {
    const DWORD extent = GetTextExtent(app.memoryDC, "+", 1);
    app.charExtent =
        SIZE{static_cast<int16_t>(LOWORD(extent)), static_cast<int16_t>(HIWORD(extent))};
    app.iconDC = CreateCompatibleDC(app.memoryDC);
    BITMAP picture = {};
    GetObject(app.satVisibleBitmap, sizeof picture, &picture);
    app.iconSize = SIZE{picture.bmWidth, picture.bmHeight};
}

// A freshly read satellite as the catalogue takes it: its elements, model and SGP4 state, with
// nothing computed yet.
SatRecord FreshRecord(const SatRecord& read) {
    SatRecord record = {};
    record.elements = read.elements;
    record.model = read.model;
    record.sgp4 = read.sgp4;
    return record;
}

// The first loaded satellite of each name, for finding many names at once.
class FirstByName {
  public:
    FirstByName() {
        const int count = SatCount();
        ids_.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            const SatId id = SatAt(index);
            const SatRecord* sat = SatRecordOf(id);
            if (sat != nullptr) ids_.emplace(sat->elements.name, id);
        }
    }
    SatId Find(const char* name) const {
        const auto at = ids_.find(name);
        return at != ids_.end() ? at->second : kNoSat;
    }

  private:
    std::unordered_map<std::string, SatId> ids_; // emplace keeps the first of a name
};

// Tells the map that the shown set changed. A satellite whose icon could not be made has left
// the set again (the map takes it out), and the user hears it.
void ShownSetChanged() {
    if (app.mapWindow == 0) return;
    if (SendMessage(app.mapWindow, WM_SAT_SHOWN_CHANGED, 0, 0) == 0) MessageBeep(0);
}

// The satellites of a file as read, in pieces of a few thousand: they grow without moving
// what is read, and each piece is freed as soon as the catalogue has its copies, so that a
// whole catalogue is not held twice.
constexpr std::size_t kReadPiece = 4096;

struct ReadSets {
    std::vector<std::vector<SatRecord>> pieces;
    bool empty() const { return pieces.empty(); }
};

bool KeepSatellite(void* context, const SatRecord* record) {
    auto* sets = static_cast<ReadSets*>(context);
    if (sets->pieces.empty() || sets->pieces.back().size() == kReadPiece) {
        sets->pieces.emplace_back();
        sets->pieces.back().reserve(kReadPiece);
    }
    sets->pieces.back().push_back(*record);
    return true;
}

// Reads the satellites of the file at `path`, element file or two-line file, into `sets`, at
// most kMaxSatellites of them; `report` says how many more the file held and which sets did
// not read. A file that cannot be opened gives none.
void ReadSatellites(const char* path, ReadSets* sets, SatFileReport* report) {
    sets->pieces.clear();
    const BusyCursor busy;
    ReadSatelliteFile(path, kMaxSatellites, KeepSatellite, sets, report);
}

// Every satellite is leaving the catalogue: the tracking dialog follows none from here on, at
// once, and nothing is shown or selected.
void LeaveCatalogue() {
    if (app.trackedSat != kNoSat) {
        if (app.trackDialog != 0)
            SendMessage(app.trackDialog, WM_SAT_SELECT, 0, static_cast<LPARAM>(kNoSat));
        else
            app.trackedSat = kNoSat;
    }
    ClearShown();
    ShownSetChanged();
    app.selectedSat = kNoSat;
    ClearCatalogue();
}

// Replaces the whole catalogue by the satellites read, none of them shown; what was read is
// freed piece by piece on the way.
void ReplaceSatellites(ReadSets* sets) {
    const BusyCursor busy;
    LeaveCatalogue();
    bool adding = true;
    for (std::vector<SatRecord>& piece : sets->pieces) {
        for (const SatRecord& read : piece) {
            if (!adding) break;
            adding = AddSatellite(FreshRecord(read)) != kNoSat;
        }
        std::vector<SatRecord>().swap(piece);
    }
    sets->pieces.clear();
}

std::string SatName(SatId id) {
    const SatRecord* sat = SatRecordOf(id);
    return sat != nullptr ? std::string(sat->elements.name) : std::string();
}

// The names of the shown satellites, in the catalogue's order.
std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (int index = 0; index < app.shownCount; ++index)
        names.push_back(SatName(app.shownSats[index]));
    return names;
}

// Shows the first loaded satellite of each name, as far as the map takes them, and tells the
// map once.
void ShowNamed(const std::vector<std::string>& names) {
    if (names.empty()) return;
    const FirstByName found;
    for (const std::string& name : names)
        AddShown(found.Find(name.c_str()));
    ShownSetChanged();
}

std::string SelectedName() {
    return SatName(app.selectedSat);
}

// A file chosen from the menu that gives nothing is refused, and the user learns why; one that
// is not there (gone since it was chosen) simply gives no satellites.
bool IsMissing(const SatFileReport& report) {
    return report.problem == SFP_CANNOT_OPEN && report.error == ENOENT;
}

void ReportNoSatellites(const char* path, const SatFileReport& report) {
    char problem[kNoticeSize];
    const std::string text =
        !IsMissing(report) && FormatSatFileProblem(&report, path, problem, sizeof problem)
            ? std::string(problem) + " - the satellites loaded before are kept."
            : "No satellites found in " + std::string(path) +
                  " - the satellites loaded before are kept.";
    MessageBox(app.mainWindow, text.c_str(), kErrorCaption, MB_ICONEXCLAMATION);
}

// The set holds at most kMaxSatellites; the user learns that the file held more.
std::string LeftOutText(const char* path, int leftOut) {
    return std::string(path) + " holds more than " + std::to_string(kMaxSatellites) +
           " satellites - the first " + std::to_string(kMaxSatellites) + " are loaded, " +
           std::to_string(leftOut) + " left out.";
}

// Adds one message to the notice that start-up shows once the main window is up.
void AddToNotice(const std::string& text, bool warns) {
    const size_t used = std::strlen(app.satFileNotice);
    std::snprintf(app.satFileNotice + used, sizeof app.satFileNotice - used, "%s%s",
                  used > 0 ? "\n" : "", text.c_str());
    notice.warns = notice.warns || warns;
}

// What a load reported, for start-up: kept in the notice, so that the messages come in one box
// on the finished main window once the start options are applied. A pelik.sat that is missing
// is no fault (the tracker runs without satellites until one is loaded); one that is there and
// cannot be used is named with the reason.
void NoteStartupLoad(const char* path, const SatFileReport& report) {
    app.satFileNotice[0] = '\0';
    notice.warns = false;
    app.satFileFailed = report.problem != SFP_NONE;
    const bool missing = IsMissing(report);
    char text[kNoticeSize];
    if (!missing && FormatSatFileProblem(&report, path, text, sizeof text))
        AddToNotice(std::string(text) + " - PELIK runs without satellites.", true);
    if (report.leftOut > 0) AddToNotice(LeftOutText(path, report.leftOut), false);
    if (FormatSkippedSets(&report, text, sizeof text)) AddToNotice(text, true);
    app.satFileFailed = app.satFileFailed && !missing;
}

// What a load from the menu left out beyond the capacity, and the sets of it that did not
// read, each in its box at once.
void ReportLoad(const char* path, const SatFileReport& report) {
    if (report.leftOut > 0)
        MessageBox(app.mainWindow, LeftOutText(path, report.leftOut).c_str(), app.appName,
                   MB_ICONEXCLAMATION);
    char text[kNoticeSize];
    if (FormatSkippedSets(&report, text, sizeof text))
        MessageBox(app.mainWindow, text, kErrorCaption, MB_ICONEXCLAMATION);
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
    MeasureIconAids();
    ReadSets sets;
    SatFileReport report;
    ReadSatellites(kSatelliteFileName, &sets, &report);
    ReplaceSatellites(&sets);
    NoteStartupLoad(kSatelliteFileName, report);
    LoadModeFile(kModeFileName);
    LoadTransmitterModes(kTransmitterFileName);
    RestoreDefaultSet();
    return 1;
}

void LoadSatelliteFile(const char* path) {
    ReadSets sets;
    SatFileReport report;
    ReadSatellites(path, &sets, &report);
    ReplaceSatellites(&sets);
    ReportLoad(path, report);
}

int ReloadSatelliteFile(const char* path) {
    ReadSets sets;
    SatFileReport report;
    ReadSatellites(path, &sets, &report);
    if (sets.empty()) {
        ReportNoSatellites(path, report);
        char text[kNoticeSize];
        if (FormatSkippedSets(&report, text, sizeof text))
            MessageBox(app.mainWindow, text, kErrorCaption, MB_ICONEXCLAMATION);
        return 0;
    }
    const std::vector<std::string> shown = ShownNames();
    const std::string selected = SelectedName();
    ReplaceSatellites(&sets);
    LoadModeFile(kModeFileName);
    LoadTransmitterModes(kTransmitterFileName);
    ShowNamed(shown);
    const SatId again = selected.empty() ? kNoSat : FindSat(selected.c_str());
    if (IsShown(again)) SelectShownSat(again);
    ReportLoad(path, report);
    return 1;
}

void ShowSatFileNotice() {
    if (app.satFileNotice[0] == '\0') return;
    char text[sizeof app.satFileNotice];
    std::memcpy(text, app.satFileNotice, sizeof text);
    app.satFileNotice[0] = '\0';
    MessageBox(app.mainWindow, text, notice.warns ? kErrorCaption : app.appName,
               MB_ICONEXCLAMATION);
}

std::string TakeSatFileNotice() {
    const void* end = std::memchr(app.satFileNotice, '\0', sizeof app.satFileNotice);
    const std::size_t length = end != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(end) -
                                                              app.satFileNotice)
                                   : sizeof app.satFileNotice;
    std::string taken(app.satFileNotice, length);
    app.satFileNotice[0] = '\0';
    return taken;
}

bool ShowSatellite(SatId id) {
    if (SatRecordOf(id) == nullptr) return false;
    if (IsShown(id)) return true;
    if (!AddShown(id)) return false;
    ShownSetChanged();
    return IsShown(id);
}

void HideSatellite(SatId id) {
    if (!IsShown(id)) return;
    RemoveShown(id);
    ShownSetChanged();
}

void SetShownSet(const std::vector<SatId>& ids) {
    ClearShown();
    for (const SatId id : ids) {
        if (SatRecordOf(id) != nullptr && !AddShown(id)) break;
    }
    ShownSetChanged();
}

void SelectShownSat(SatId id) {
    if (app.mapWindow != 0 && IsShown(id))
        SendMessage(app.mapWindow, WM_SAT_SELECT_SHOWN, 0, static_cast<LPARAM>(id));
}

void ReportTooManyShown(HWND owner, int wanted) {
    const std::string text = std::to_string(wanted) + " satellites were selected - the first " +
                             std::to_string(kMaxShownSatellites) +
                             " are shown, at most that many at once.";
    MessageBox(owner, text.c_str(), app.appName, MB_ICONEXCLAMATION);
}

void SaveDefaultSet() {
    BOOL saved = FALSE;
    {
        const NameBuffer buffer;
        char* names = buffer.get();
        if (names == nullptr) {
            MessageBeep(0);
            return;
        }
        std::size_t used = 0;
        for (int index = 0; index < app.shownCount; ++index) {
            const SatRecord* sat = SatRecordOf(app.shownSats[index]);
            if (sat == nullptr) {
                MessageBeep(0);
                continue;
            }
            // kMaxShownSatellites names of at most kSatNameSize - 1 characters and their ";"
            // always fit kDefaultSetSize.
            const int written =
                std::snprintf(names + used, kDefaultSetSize - used, "%.*s%c", kSatNameSize - 1,
                              sat->elements.name, kNameEnd);
            if (written > 0) used += static_cast<std::size_t>(written);
        }
        saved = WriteProfileString(app.appName, kDefaultSetKey, names);
    }
    // The box runs a loop of its own, so the buffer is given back before it opens.
    if (!saved) ReportUnsavedDefaultSet();
}

void RestoreDefaultSet() {
    // A value that fills the buffer may have been cut: it is read again into one twice the
    // size, until it fits. The profile's own size limit ends the growth.
    int size = kDefaultSetSize;
    std::unique_ptr<NameBuffer> buffer = std::make_unique<NameBuffer>(size);
    int read = 0;
    for (;;) {
        if (buffer->get() == nullptr) {
            MessageBeep(0);
            return;
        }
        read = GetProfileString(app.appName, kDefaultSetKey, "", buffer->get(), size);
        if (read < size - 1 || size > kLargestDefaultSetRead / 2) break;
        size *= 2;
        buffer = std::make_unique<NameBuffer>(size);
    }
    char* names = buffer->get();
    std::vector<std::string> wanted;
    if (read > 0) {
        char* name = names;
        for (char* end = std::strchr(name, kNameEnd); end != nullptr;
             end = std::strchr(name, kNameEnd)) {
            *end = '\0';
            wanted.emplace_back(name);
            name = end + 1;
        }
    }
    ShowNamed(wanted);
}

void FreeSatelliteSet() {
    LeaveCatalogue();
    DeleteDC(app.iconDC);
    app.iconDC = 0;
    DeleteObject(app.satVisibleBitmap);
    DeleteObject(app.satNotVisibleBitmap);
    app.satVisibleBitmap = 0;
    app.satNotVisibleBitmap = 0;
}
