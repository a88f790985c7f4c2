// File services of the window layer: opening files by name, and the directory list of the
// file dialogs.
//
// The program names files through `OpenFile`, whose open-file record hands back the full
// name it found, and lists directories into a dialog's list box with `DlgDirList`. Both work
// on POSIX paths: "/" separates directories, directories are listed as "[name]" with "[..]"
// for the parent, there are no drives, and names keep their case. A name typed in another
// case than an existing file is still found: each part of the path that does not exist as
// typed is matched without regard to case in its directory.
//
// Start reading at OpenFile (src/win/dlg/OpenFile.cpp), then DlgDirList
// (src/win/dlg/DirList.cpp).
#pragma once

#include "win/Types.h"

#include <cstddef>

// Room for a full POSIX path name with its terminating NUL.
constexpr int OFS_MAXPATHNAME = 4096;

// The open-file record: what OpenFile found out about the name it was given.
struct OFSTRUCT {
    WORD cBytes;                      // size of this record, bytes
    BYTE fFixedDisk;                  // 1: the file is on a fixed disk (always, here)
    WORD nErrCode;                    // errno of the last failure, 0 after success
    char szPathName[OFS_MAXPATHNAME]; // full path name, NUL-terminated
};

// OpenFile styles. The low two bits give the access; the others are actions.
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_PARSE = 0x0100;  // only check the name and fill szPathName
constexpr UINT OF_DELETE = 0x0200; // remove the file
constexpr UINT OF_CREATE = 0x1000; // create the file, or empty it if it exists
constexpr UINT OF_EXIST = 0x4000;  // only tell whether the file can be opened

constexpr int HFILE_ERROR = -1;

// Opens `name` (relative to the current directory, or absolute) as `style` says and fills
// `record`. Returns a POSIX file descriptor, or -1 on failure. Only a regular file is opened:
// a directory fails with EISDIR, anything else (FIFO, device, socket) with EACCES. OF_PARSE,
// OF_EXIST and OF_DELETE return 0 on success and -1 on failure, and leave no file open.
int OpenFile(const char* name, OFSTRUCT* record, UINT style);

// Closes a file opened by OpenFile. Returns 0, or -1 on failure.
int _lclose(int file);
// Reads up to `count` bytes. Returns the number read (0 at the end), or -1 on failure.
int _lread(int file, void* buffer, UINT count);
// Writes `count` bytes. Returns the number written, or -1 on failure.
int _lwrite(int file, const void* buffer, UINT count);
// Moves the file position: origin 0 start, 1 current, 2 end. Returns the new position or -1.
LONG _llseek(int file, LONG offset, int origin);

// DlgDirList attributes.
constexpr UINT DDL_READWRITE = 0x0000; // plain files
constexpr UINT DDL_DIRECTORY = 0x0010; // subdirectories as "[name]", and "[..]"
constexpr UINT DDL_DRIVES = 0x4000;    // drives: there are none on this platform
constexpr UINT DDL_EXCLUSIVE = 0x8000; // only the kinds asked for, no plain files

// Fills the list box `listId` of `dialog` with the names matching the pattern in `pathSpec`
// ("*" and "?" as in the shell) and, as `attributes` asks, the subdirectories. When the
// pattern has a directory part, or names a directory, that directory becomes the current
// one first and only the file pattern is left in `pathSpec` (never longer than before).
// The current directory is shown in the static control `staticId`. Either id may be 0.
// Returns nonzero on success, 0 when the pattern is not a valid path (nothing changes).
int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attributes);

// Copies the selected item of list box `listId` into `buffer` (of `size` bytes, always
// NUL-terminated): a file as its name, a directory as its name followed by "/". Returns
// nonzero when a directory was selected, 0 for a file or no selection.
BOOL DlgDirSelectEx(HWND dialog, char* buffer, int size, int listId);

// DlgDirSelect into an array: the size comes from the array itself.
template <std::size_t N> BOOL DlgDirSelect(HWND dialog, char (&buffer)[N], int listId) {
    static_assert(N > 0 && N <= 32767, "a selection buffer of 1 to 32767 characters");
    return DlgDirSelectEx(dialog, buffer, static_cast<int>(N), listId);
}
