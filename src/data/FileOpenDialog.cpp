// The file open dialog: FileOpenDialog sets up one run, DLGFNOPEN handles the dialog. The
// edit holds a name or a pattern; Open first tries it as a directory to list, then as a
// file to open; the list puts the chosen file, or the chosen directory with the pattern,
// into the edit, and a double click lists or opens it at once.
#include "data/FileOpenDialog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "state/DialogSeams.h"
#include "win/Windows.h"

namespace {

constexpr char kSeparator = '/';
constexpr UINT kListAttributes = DDL_DRIVES | DDL_DIRECTORY;
constexpr int kPatternSize = 16;  // the default pattern with its separator, NUL included
constexpr int kMessageSize = 100; // a message with the working name in it, NUL included
constexpr UINT kErrorBeep = 0;

// Results of the dialog.
constexpr int kCancelled = 0;
constexpr int kCreated = 1;
constexpr int kOpened = 2;

// One run of the dialog, set up by FileOpenDialog.
struct FileOpenRun {
    char workingName[kWorkingNameSize];
    int* fileTarget;                   // receives the handle of the opened or created file
    OFSTRUCT record;                   // what OpenFile found out about the file
    char defaultPattern[kPatternSize]; // "/*.sat", "/*.qth" or "/*.txt", as the caller asks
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

void ShowMessage(HWND dialog, const char* templateText, UINT style, int* answer) {
    char text[kMessageSize];
    FillPlaceholder(templateText, run.workingName, text, kMessageSize);
    const int result = MessageBox(dialog, text, run.caption, style);
    if (answer != nullptr) *answer = result;
}

BOOL InitFileDialog(HWND dialog) {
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

void CreateChosenFile(HWND dialog) {
    int answer = IDNO;
    ShowMessage(dialog, app.msgNotFound, MB_YESNO | MB_ICONQUESTION, &answer);
    if (answer != IDYES) return;
    const int file = OpenFile(run.workingName, &run.record, OF_CREATE);
    if (file >= 0) {
        EndWithFile(dialog, file, kCreated);
        return;
    }
    ShowMessage(dialog, app.msgCreateError, MB_OK | MB_ICONEXCLAMATION, nullptr);
}

void OpenChosenFile(HWND dialog) {
    OFSTRUCT parsed;
    if (OpenFile(run.workingName, &parsed, OF_PARSE) != 0) {
        ShowMessage(dialog, app.msgBadFileName, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    const int file = OpenFile(run.workingName, &run.record, OF_READ);
    if (file >= 0) {
        EndWithFile(dialog, file, kOpened);
        return;
    }
    // Creating empties a file that is there, so it is offered only for a name that is not:
    // a file that exists but cannot be read gives the error beep and is left as it is.
    if (!IsMissing(run.record.nErrCode)) {
        MessageBeep(kErrorBeep);
        return;
    }
    CreateChosenFile(dialog);
}

void OpenCommand(HWND dialog) {
    if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) return;
    GetDlgItemText(dialog, IDC_FILE_NAME, run.workingName, kWorkingNameSize);
    char listing[kWorkingNameSize];
    CopyText(listing, kWorkingNameSize, run.workingName);
    ApplyDefaultPattern(listing, kWorkingNameSize, run.defaultPattern, PatternMode::directory);
    if (LastPartHasWildcard(listing) && ListDirectory(dialog, listing)) {
        CopyText(run.workingName, kWorkingNameSize, listing);
        SetDlgItemText(dialog, IDC_FILE_NAME, run.workingName);
        return;
    }
    ApplyDefaultPattern(run.workingName, kWorkingNameSize, run.defaultPattern, PatternMode::file);
    if (LastPartHasWildcard(run.workingName)) {
        MessageBeep(kErrorBeep);
        return;
    }
    OpenChosenFile(dialog);
}

void ListSelectionChanged(HWND dialog) {
    char typed[kWorkingNameSize];
    GetDlgItemText(dialog, IDC_FILE_NAME, typed, kWorkingNameSize);
    const BOOL directory = DlgDirSelect(dialog, run.workingName, IDC_FILE_LIST);
    if (directory) {
        const char* pattern = LastPartHasWildcard(typed) ? LastPart(typed) : PatternAlone();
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

BOOL FileDialogCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    switch (id) {
    case IDOK: OpenCommand(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, kCancelled); return TRUE;
    case IDC_FILE_NAME:
        if (code != EN_CHANGE) return FALSE;
        EditChanged(dialog);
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
void StartRun(OFSTRUCT* record, int* file, const char* pattern, const char* caption) {
    run.workingName[0] = '\0';
    run.fileTarget = file;
    run.record = *record;
    const char separator[] = {kSeparator, '\0'};
    CopyText(run.defaultPattern, kPatternSize, separator);
    AppendText(run.defaultPattern, kPatternSize, pattern[0] == kSeparator ? pattern + 1 : pattern);
    run.editLimit = static_cast<int16_t>(kWorkingNameSize - 1 -
                                         static_cast<int>(std::strlen(run.defaultPattern)));
    run.caption = caption;
}

// The opened file's name for the caller, to be opened from the current directory: the path
// below it as it is on disk (the case may differ from the name typed, and a name typed with a
// folder keeps its folder), or for a file elsewhere the folder typed with the name on disk.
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
    const char* typedLast = LastPart(run.workingName);
    CopyText(name, nameSize, "");
    const std::size_t folder = static_cast<std::size_t>(typedLast - run.workingName);
    if (folder > 0 && folder < static_cast<std::size_t>(nameSize)) {
        std::memcpy(name, run.workingName, folder);
        name[folder] = '\0';
    }
    AppendText(name, nameSize, LastPart(path));
}

} // namespace

const char* LastPart(const char* name) {
    const char* slash = std::strrchr(name, kSeparator);
    return slash != nullptr ? slash + 1 : name;
}

bool LastPartHasWildcard(const char* name) {
    return std::strpbrk(LastPart(name), "*?") != nullptr;
}

void ApplyDefaultPattern(char* name, int size, const char* pattern, PatternMode mode) {
    if (std::strcmp(name, "..") == 0) AppendText(name, size, pattern);
    if (EndsWithSeparator(name)) AppendText(name, size, pattern + 1);
    if (mode == PatternMode::directory) {
        if (!LastPartHasWildcard(name)) AppendText(name, size, pattern);
        return;
    }
    if (std::strchr(LastPart(name), '.') == nullptr) {
        const char* extension = std::strchr(pattern, '.');
        if (extension != nullptr) AppendText(name, size, extension);
    }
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
    StartRun(record, file, pattern, caption);
    const int result = DialogBox(instance, MAKEINTRESOURCE(dialogNumber), owner, DLGFNOPEN);
    if (result != kCreated && result != kOpened) return kCancelled;
    *record = run.record;
    if (name != nullptr && nameSize > 0) GiveOpenedName(name, nameSize);
    return result;
}
