// Reaching a loaded satellite's record through its window.
//
// Where the records are kept is the program's choice, registered once at start with
// SetSatRecordAccess: the satellite windows' movable blocks in the tracker, a plain table in
// pelik-calc and in the tests. The parts that read or change a record (readers, displays,
// tracking) know only LockSatRecord and UnlockSatRecord.
#pragma once

#include "model/SatRecord.h"
#include "win/Types.h"

// How the records are reached: `lock` gives the record of a satellite window locked, or null
// when the window has none; `unlock` ends one such lock.
struct SatRecordAccess {
    SatRecord* (*lock)(HWND satWindow);
    void (*unlock)(HWND satWindow);
};
// Makes `access` the way to the records; until a program sets one, no window has a record.
void SetSatRecordAccess(SatRecordAccess access);

// The record of a satellite window, locked, or null when the window has none. Every lock is
// paired with an UnlockSatRecord before control goes back to the message loop; locks nest.
SatRecord* LockSatRecord(HWND satWindow);
void UnlockSatRecord(HWND satWindow);

// The record of a satellite window locked for the life of the owner (null when the window has
// none), unlocked on every path out of the owner's scope.
class LockedSatRecord {
  public:
    explicit LockedSatRecord(HWND satWindow)
        : window_(satWindow), record_(LockSatRecord(satWindow)) {}
    ~LockedSatRecord() {
        if (record_ != nullptr) UnlockSatRecord(window_);
    }
    LockedSatRecord(const LockedSatRecord&) = delete;
    LockedSatRecord& operator=(const LockedSatRecord&) = delete;

    SatRecord* get() const { return record_; }
    SatRecord* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

  private:
    HWND window_;
    SatRecord* record_;
};

// The window of the first loaded satellite (app.satWindows, slots 0 to app.satCount - 1)
// whose name equals `name` exactly, or 0. Slots whose record cannot be opened are passed over.
HWND FindSatWindow(const char* name);
