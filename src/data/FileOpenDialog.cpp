// The file dialog: FileOpenDialog and FileSaveDialog set up one run, DLGFNOPEN handles the
// dialog. The edit holds a name, a path or a pattern; Open (Save) first tries it as a
// directory to list, then as a file to open (to write); the list puts the chosen file, or the
// chosen directory with the pattern, into the edit, and a double click lists or opens it at
// once.
#include "data/FileOpenDialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

constexpr char kSeparator = '/';
constexpr UINT kListAttributes = DDL_DRIVES | DDL_DIRECTORY;
constexpr int kPatternSize = 64; // the default patterns with their separator, NUL included
// A message with the working name in it, NUL included: the template's own text has room
// besides the longest name.
constexpr int kMessageSize = kWorkingNameSize + 100;
constexpr std::size_t kMessageNameLength = 60; // characters of a name in a message, at most
constexpr const char* kCutMark = "...";        // before the end of a name that is longer
constexpr UINT kErrorBeep = 0;
constexpr const char* kAllFiles = "*";
constexpr const char* kSaveText = "Save";
constexpr const char* kReplaceQuestion = "Replace %%?";
constexpr const char* kNoFolder = "The folder of %% is not there.";
constexpr const char* kNoRegularFile = "%% is no regular file.";

// Results of the dialog.
constexpr int kCancelled = 0;
constexpr int kOpened = 2;
constexpr int kSaveChosen = 3;

enum class FileDialogForm { open, save };

// One run of the dialog, set up by FileOpenDialog.
struct FileOpenRun {
    FileDialogForm form;
    char workingName[kWorkingNameSize];
    int* fileTarget;                   // receives the handle of the opened file
    OFSTRUCT record;                   // what OpenFile found out about the file
    char defaultPattern[kPatternSize]; // "/*.sat;*.tle", "/*.qth" or "/*.txt", as the caller asks
    int16_t editLimit;                 // characters the edit takes
    const char* caption;               // of the message boxes
};

FileOpenRun run;

// Adds `text` to `name` (room for `size` characters, the NUL included) as far as it fits.
void AppendText(char* name, int size, const char* text) {
    if (size <= 0) return;
    const std::size_t length = strnlen(name, static_cast<std::size_t>(size));
    if (length >= static_cast<std::size_t>(size)) {
        name[size - 1] = '\0';
        return;
    }
    const std::size_t room = static_cast<std::size_t>(size) - 1 - length;
    const std::size_t add = std::min(std::strlen(text), room);
    std::memcpy(name + length, text, add);
    name[length + add] = '\0';
}

void CopyText(char* destination, int size, const char* text) {
    destination[0] = '\0';
    AppendText(destination, size, text);
}

const char* PatternAlone() {
    return run.defaultPattern + 1;
}

bool EndsWithSeparator(const char* name) {
    const std::size_t length = std::strlen(name);
    return length > 0 && name[length - 1] == kSeparator;
}

// Lists `pattern` (which then holds the file pattern alone); false when it is no valid path.
bool ListDirectory(HWND dialog, char* pattern) {
    return DlgDirList(dialog, pattern, IDC_FILE_LIST, IDC_FILE_DIRECTORY, kListAttributes) != 0;
}

// The working name as a message shows it: a long path keeps its end, where the file's own
// name is, so that the box stays narrower than the window.
std::string MessageName() {
    const std::string name = run.workingName;
    if (name.size() <= kMessageNameLength) return name;
    return kCutMark + name.substr(name.size() - (kMessageNameLength - std::strlen(kCutMark)));
}

void ShowMessage(HWND dialog, const char* templateText, UINT style, int* answer) {
    std::string text(static_cast<std::size_t>(kMessageSize), '\0');
    FillPlaceholder(templateText, MessageName().c_str(), text.data(), kMessageSize);
    const int result = MessageBox(dialog, text.c_str(), run.caption, style);
    if (answer != nullptr) *answer = result;
}

// Back to the edit after a refusal, its text selected for typing over.
void FocusName(HWND dialog) {
    const HWND edit = GetDlgItem(dialog, IDC_FILE_NAME);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

void Refuse(HWND dialog, const char* templateText) {
    ShowMessage(dialog, templateText, MB_OK | MB_ICONEXCLAMATION, nullptr);
    FocusName(dialog);
}

BOOL InitFileDialog(HWND dialog) {
    if (run.form == FileDialogForm::save) SetDlgItemText(dialog, IDOK, kSaveText);
    SetDlgItemText(dialog, IDC_FILE_NAME, PatternAlone());
    SendDlgItemMessage(dialog, IDC_FILE_NAME, EM_LIMITTEXT, static_cast<WPARAM>(run.editLimit), 0);
    char listing[kWorkingNameSize];
    CopyText(listing, kWorkingNameSize, PatternAlone());
    if (!ListDirectory(dialog, listing)) EndDialog(dialog, kCancelled);
    return TRUE;
}

void EditChanged(HWND dialog) {
    const HWND edit = GetDlgItem(dialog, IDC_FILE_NAME);
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLength(edit) > 0 ? TRUE : FALSE);
}

bool IsMissing(WORD error) {
    return error == ENOENT || error == ENOTDIR;
}

void EndWithFile(HWND dialog, int file, int result) {
    if (run.fileTarget != nullptr) *run.fileTarget = file;
    EndDialog(dialog, result);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void EndWithPath(HWND dialog, const std::string& path) {
    std::memcpy(run.record.szPathName, path.c_str(), path.size() + 1);
    EndDialog(dialog, kSaveChosen);
}

// The save form: a new name in a folder that is there is taken as it is; a file that is there
// is replaced only when the user says so, No being the default. What is there but no regular
// file (a folder, a FIFO that would hold the writer for ever) is refused.
void SaveChosenFile(HWND dialog) {
    OFSTRUCT parsed;
    if (OpenFile(run.workingName, &parsed, OF_PARSE) != 0) {
        Refuse(dialog, app.msgBadFileName);
        return;
    }
    // The lookup gives the path with the case of what is on disk, also for a new file in a
    // folder typed in another case.
    OFSTRUCT found;
    OpenFile(run.workingName, &found, OF_EXIST);
    const std::string path = found.szPathName[0] != '\0' ? found.szPathName : parsed.szPathName;
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            Refuse(dialog, kNoRegularFile);
            return;
        }
        int answer = IDNO;
        ShowMessage(dialog, kReplaceQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, &answer);
        if (answer != IDYES) {
            FocusName(dialog);
            return;
        }
        EndWithPath(dialog, path);
        return;
    }
    const std::size_t slash = path.rfind(kSeparator);
    const std::string folder =
        slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    if (!IsFolder(folder)) {
        Refuse(dialog, kNoFolder);
        return;
    }
    EndWithPath(dialog, path);
}

// The open form opens a file that is there and never makes one: a new element file would be
// refused as soon as it is read, and an empty station file would only empty the station.
void OpenChosenFile(HWND dialog) {
    if (run.form == FileDialogForm::save) {
        SaveChosenFile(dialog);
        return;
    }
    OFSTRUCT parsed;
    if (OpenFile(run.workingName, &parsed, OF_PARSE) != 0) {
        Refuse(dialog, app.msgBadFileName);
        return;
    }
    const int file = OpenFile(run.workingName, &run.record, OF_READ);
    if (file >= 0) {
        EndWithFile(dialog, file, kOpened);
        return;
    }
    // A file that is there but cannot be read gives the error beep and is left as it is.
    if (!IsMissing(run.record.nErrCode)) {
        MessageBeep(kErrorBeep);
        return;
    }
    Refuse(dialog, app.msgNotFound);
}

void OpenCommand(HWND dialog) {
    if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) return;
    GetDlgItemText(dialog, IDC_FILE_NAME, run.workingName, kWorkingNameSize);
    std::string listing(run.workingName);
    listing.resize(static_cast<std::size_t>(kWorkingNameSize));
    if (ApplyDefaultPattern(listing.data(), kWorkingNameSize, run.defaultPattern,
                            PatternMode::directory) &&
        LastPartHasWildcard(listing.c_str()) && ListDirectory(dialog, listing.data())) {
        CopyText(run.workingName, kWorkingNameSize, listing.c_str());
        SetDlgItemText(dialog, IDC_FILE_NAME, run.workingName);
        return;
    }
    if (!ApplyDefaultPattern(run.workingName, kWorkingNameSize, run.defaultPattern,
                             PatternMode::file)) {
        GetDlgItemText(dialog, IDC_FILE_NAME, run.workingName, kWorkingNameSize);
        Refuse(dialog, app.msgBadFileName);
        return;
    }
    if (LastPartHasWildcard(run.workingName)) {
        MessageBeep(kErrorBeep);
        return;
    }
    OpenChosenFile(dialog);
}

void ListSelectionChanged(HWND dialog) {
    std::string typed(static_cast<std::size_t>(kWorkingNameSize), '\0');
    GetDlgItemText(dialog, IDC_FILE_NAME, typed.data(), kWorkingNameSize);
    const BOOL directory = DlgDirSelectEx(dialog, run.workingName, kWorkingNameSize, IDC_FILE_LIST);
    if (directory) {
        const char* pattern =
            LastPartHasWildcard(typed.c_str()) ? LastPart(typed.c_str()) : PatternAlone();
        AppendText(run.workingName, kWorkingNameSize, pattern);
    }
    SetDlgItemText(dialog, IDC_FILE_NAME, run.workingName);
}

void ListDoubleClicked(HWND dialog) {
    if (ListDirectory(dialog, run.workingName)) {
        SetDlgItemText(dialog, IDC_FILE_NAME, run.workingName);
        return;
    }
    OpenChosenFile(dialog);
}

// "All files" lists every file of the folder, and unchecked the caller's files again; the
// edit shows the pattern listed.
void ShowAllFiles(HWND dialog) {
    const bool all = IsDlgButtonChecked(dialog, IDC_FILE_ALL) == BST_CHECKED;
    char listing[kPatternSize];
    CopyText(listing, kPatternSize, all ? kAllFiles : PatternAlone());
    if (!ListDirectory(dialog, listing)) return;
    SetDlgItemText(dialog, IDC_FILE_NAME, listing);
    FocusName(dialog);
}

BOOL FileDialogCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    switch (id) {
    case IDOK: OpenCommand(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, kCancelled); return TRUE;
    case IDC_FILE_NAME:
        if (code != EN_CHANGE) return FALSE;
        EditChanged(dialog);
        return TRUE;
    case IDC_FILE_ALL:
        if (code != BN_CLICKED) return FALSE;
        ShowAllFiles(dialog);
        return TRUE;
    case IDC_FILE_LIST:
        if (code == LBN_SELCHANGE)
            ListSelectionChanged(dialog);
        else if (code == LBN_DBLCLK)
            ListDoubleClicked(dialog);
        else
            return FALSE;
        return TRUE;
    default: return FALSE;
    }
}

// Sets up the run for `pattern`, given with or without its separator.
void StartRun(FileDialogForm form, OFSTRUCT* record, int* file, const char* pattern,
              const char* caption) {
    run.form = form;
    run.workingName[0] = '\0';
    run.fileTarget = file;
    run.record = *record;
    const char separator[] = {kSeparator, '\0'};
    CopyText(run.defaultPattern, kPatternSize, separator);
    AppendText(run.defaultPattern, kPatternSize, pattern[0] == kSeparator ? pattern + 1 : pattern);
    static_assert(kWorkingNameSize - 1 <= INT16_MAX, "the edit limit is a 16-bit count");
    run.editLimit = static_cast<int16_t>(kWorkingNameSize - 1);
    run.caption = caption;
}

// The opened file's name for the caller, to be opened from the current directory: the path
// below it as it is on disk (the case may differ from the name typed, and a name typed with a
// folder keeps its folder), or for a file elsewhere its whole path on disk, which holds also
// when a folder of it was typed in another case.
void GiveOpenedName(char* name, int nameSize) {
    char current[OFS_MAXPATHNAME];
    const char* path = run.record.szPathName;
    if (getcwd(current, sizeof current) != nullptr) {
        const std::size_t length = std::strlen(current);
        if (std::strncmp(path, current, length) == 0 && path[length] == kSeparator) {
            CopyText(name, nameSize, path + length + 1);
            return;
        }
    }
    CopyText(name, nameSize, path);
}

} // namespace

const char* LastPart(const char* name) {
    const char* slash = std::strrchr(name, kSeparator);
    return slash != nullptr ? slash + 1 : name;
}

bool LastPartHasWildcard(const char* name) {
    return std::strpbrk(LastPart(name), "*?") != nullptr;
}

bool ApplyDefaultPattern(char* name, int size, const char* pattern, PatternMode mode) {
    const auto append = [&](const char* text) {
        const std::size_t room = static_cast<std::size_t>(size) - 1 - std::strlen(name);
        const bool fits = std::strlen(text) <= room;
        AppendText(name, size, text);
        return fits;
    };
    if (size <= 0) return false;
    bool fits = true;
    if (std::strcmp(name, "..") == 0) fits = append(pattern);
    if (fits && EndsWithSeparator(name)) fits = append(pattern + 1);
    if (!fits) return false;
    if (mode == PatternMode::directory) {
        if (!LastPartHasWildcard(name)) return append(pattern);
        return true;
    }
    if (std::strchr(LastPart(name), '.') != nullptr) return true;
    // The first pattern's extension, up to the next pattern: ".sat" of "*.sat;*.tle".
    const char* extension = std::strchr(pattern, '.');
    if (extension == nullptr) return true;
    const std::string first(extension, std::strcspn(extension, ";"));
    return append(first.c_str());
}

BOOL DLGFNOPEN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return InitFileDialog(dialog);
    case WM_COMMAND: return FileDialogCommand(dialog, wParam, lParam);
    default: return FALSE;
    }
}

int FileOpenDialog(HINSTANCE instance, HWND owner, int dialogNumber, OFSTRUCT* record, int* file,
                   char* name, int nameSize, const char* pattern, const char* caption) {
    if (record == nullptr || pattern == nullptr) return kCancelled;
    StartRun(FileDialogForm::open, record, file, pattern, caption);
    const int result = DialogBox(instance, MAKEINTRESOURCE(dialogNumber), owner, DLGFNOPEN);
    if (result != kOpened) return kCancelled;
    *record = run.record;
    if (name != nullptr && nameSize > 0) GiveOpenedName(name, nameSize);
    return result;
}

int FileSaveDialog(HINSTANCE instance, HWND owner, int dialogNumber, char* path, int pathSize,
                   const char* pattern, const char* caption) {
    if (path == nullptr || pathSize <= 0 || pattern == nullptr) return kCancelled;
    OFSTRUCT record = {};
    StartRun(FileDialogForm::save, &record, nullptr, pattern, caption);
    const int result = DialogBox(instance, MAKEINTRESOURCE(dialogNumber), owner, DLGFNOPEN);
    if (result != kSaveChosen) return kCancelled;
    const std::size_t length = std::strlen(run.record.szPathName);
    if (length >= static_cast<std::size_t>(pathSize)) return kCancelled;
    std::memcpy(path, run.record.szPathName, length + 1);
    return 1;
}
