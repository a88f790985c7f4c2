// DlgDirList and DlgDirSelect: the directory list of a file dialog on POSIX paths.
//
// DlgDirList splits the typed pattern (DirListing.cpp), enters its directory, fills the list
// box with the matching files and the subdirectories, shows the current directory in the
// static control and leaves the pattern alone in the caller's buffer. DlgDirSelect turns the
// list box's selection back into a name: "[sub]" becomes "sub/", "[..]" becomes "../".
#include "win/Files.h"
#include "win/dlg/Controls.h"
#include "win/dlg/DirListing.h"
#include "win/dlg/PathNames.h"

#include <cstring>
#include <unistd.h>

using namespace dlg;

namespace {

// A directory typed in another case than it has on disk is found as files are.
bool EnterDirectory(const std::string& directory) {
    if (directory.empty()) return true;
    if (chdir(directory.c_str()) == 0) return true;
    std::string resolved = ResolveCase(AbsolutePath(directory));
    return !resolved.empty() && chdir(resolved.c_str()) == 0;
}

void FillList(HWND dialog, int listId, const std::string& pattern, UINT attributes) {
    HWND list = GetDlgItem(dialog, listId);
    if (list == 0) return;
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : ListDirectoryEntries(pattern, attributes)) {
        SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(name.c_str()));
    }
}

bool IsDirectoryItem(const std::string& item) {
    return item.size() >= 2 && item.front() == '[' && item.back() == ']';
}

} // namespace

int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attributes) {
    std::string typed = pathSpec != nullptr ? pathSpec : "";
    DirSpec split;
    if (!SplitDirSpec(typed, split)) return 0;
    if (!EnterDirectory(split.directory)) return 0;
    if (listId != 0) FillList(dialog, listId, split.pattern, attributes);
    if (staticId != 0) SetDlgItemText(dialog, staticId, CurrentDirectoryText().c_str());
    // The pattern is never longer than the text it came from, except for an empty text,
    // which is left empty.
    if (pathSpec != nullptr && !typed.empty() && split.pattern.size() <= typed.size()) {
        std::memcpy(pathSpec, split.pattern.c_str(), split.pattern.size() + 1);
    }
    return 1;
}

BOOL DlgDirSelectEx(HWND dialog, char* buffer, int size, int listId) {
    if (buffer == nullptr || size <= 0) return FALSE;
    buffer[0] = '\0';
    HWND list = GetDlgItem(dialog, listId);
    if (list == 0) return FALSE;
    LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0) return FALSE;
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return FALSE;
    std::string item(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(item.data()));
    item.resize(static_cast<std::size_t>(length));
    bool directory = IsDirectoryItem(item);
    std::string name = directory ? item.substr(1, item.size() - 2) + "/" : item;
    std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return directory ? TRUE : FALSE;
}
