// The About dialog (ABOUT, dialog 1): the program's icon, name, version and credits, the terms
// of copying and the folder the files are read in; any command ends it.
#include "shell/AboutDialog.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/program/DialogIds.h"
#include "shell/DataFolderStart.h"
#include "win/Windows.h"

namespace {

// Characters the dialog's line holds.
constexpr size_t kFolderColumns = 34;

// The folder, the home folder written "~", its end kept where it is too long.
std::string FolderText() {
    const std::string folder = DataFolderPath();
    const char* home = std::getenv("HOME");
    const size_t homeLength = home != nullptr && home[0] == '/' ? std::strlen(home) : 0;
    std::string line = "Files: ";
    size_t from = 0;
    if (homeLength > 0 && folder.compare(0, homeLength, home) == 0 &&
        (folder.size() == homeLength || folder[homeLength] == '/')) {
        line.push_back('~');
        from = homeLength;
    }
    const size_t room = kFolderColumns - line.size();
    if (folder.size() - from > room) {
        line.append("...");
        from = folder.size() - (room - 3);
    }
    line.append(folder, from, std::string::npos);
    return line;
}

} // namespace

BOOL ABOUT(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: SetDlgItemText(dialog, IDC_ABOUT_FOLDER, FolderText().c_str()); return TRUE;
    case WM_COMMAND: EndDialog(dialog, 1); return TRUE;
    default: return FALSE;
    }
}
