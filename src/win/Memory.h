// Movable global memory: blocks reached through 16-bit handles and locked for the time of
// one operation.
//
// A block is allocated with GlobalAlloc and reached only through its handle. While it is
// locked (GlobalLock) its address is fixed; once its lock count is back to 0 the layer may move
// it, so no pointer into a block may be kept past the matching GlobalUnlock. Locks nest: the
// block stays locked until the last unlock. Handles are indices into the layer's table, 0 is
// "none"; a handle that was never given out, or whose block was freed, is refused by every
// call (0 or null), it never reaches freed memory.
//
// In debug builds (PELIK_DEBUG_MEMORY, set by the sanitized build) the layer is strict on
// purpose: an unlocked block moves on every reallocation, the bytes of freed and moved-from
// blocks are poisoned before they are released, and GlobalLockedBlocks lets the message loop
// report a block that was left locked.
#pragma once

#include "win/Types.h"

// Allocation flags (GlobalAlloc, GlobalReAlloc) and the state bits of GlobalFlags.
// GlobalFlags puts the lock count in the low byte, so every flag lies above it.
constexpr UINT GMEM_FIXED = 0x0000;       // the block never moves
constexpr UINT GMEM_MOVEABLE = 0x0200;    // the block may move while it is unlocked
constexpr UINT GMEM_ZEROINIT = 0x0400;    // new bytes (all of them, or the growth) read as 0
constexpr UINT GMEM_DISCARDABLE = 0x0800; // recorded and reported; blocks are never discarded
constexpr UINT GMEM_DISCARDED = 0x1000;   // GlobalFlags: never set, as nothing is discarded
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;   // GlobalFlags: the lock count, cut to 255

// The largest block the layer hands out, in bytes; GlobalCompact promises this much.
constexpr DWORD kGlobalLargestBlock = 16u * 1024u * 1024u;

// Allocates a block of `bytes` bytes (0 is allowed). Returns its handle, or 0 when the size is
// above kGlobalLargestBlock, the handle table is full or memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);

// Locks the block and returns its address, or null for a bad handle (or a lock count that
// would overflow). Every successful lock is paired with one GlobalUnlock.
void* GlobalLock(HGLOBAL block);

// Undoes one lock. Returns nonzero while the block is still locked, 0 once it is unlocked; an
// unlocked block or a bad handle gives 0 and nothing changes.
BOOL GlobalUnlock(HGLOBAL block);

// Changes the size of the block, keeping its content up to the smaller size; with
// GMEM_ZEROINIT the bytes added read as 0. A locked or GMEM_FIXED block is resized in place or
// not at all. Returns the handle (unchanged), or 0 on failure, the block then left as it was.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);

// Frees the block. Returns 0 on success; a bad handle or a block that is still locked is
// refused and the handle is returned, so that no locked pointer is left dangling.
HGLOBAL GlobalFree(HGLOBAL block);

// The size of the block in bytes as last allocated, or 0 for a bad handle.
DWORD GlobalSize(HGLOBAL block);

// The largest block that can be allocated now, in bytes: always kGlobalLargestBlock, since
// blocks live in the process heap and need no compaction.
DWORD GlobalCompact(DWORD bytesWanted);

// The block's lock count (cut to GMEM_LOCKCOUNT) with GMEM_MOVEABLE and GMEM_DISCARDABLE when
// it was allocated so; 0 for a bad handle.
UINT GlobalFlags(HGLOBAL block);

// The number of blocks whose lock count is above 0. The message loop checks it on every return
// to the loop: a block left locked there is a fault of the code that locked it.
int GlobalLockedBlocks();

// The number of blocks allocated and not yet freed; tests use it to find a block left behind.
int GlobalAllocatedBlocks();

// A movable block locked for the life of the owner: the block's contents as `T` while it is
// locked, null when it could not be locked; unlocked on every path out of the owner's scope.
template <class T> class BlockLock {
  public:
    explicit BlockLock(HGLOBAL block) : block_(block), data_(static_cast<T*>(GlobalLock(block))) {}
    ~BlockLock() {
        if (data_ != nullptr) GlobalUnlock(block_);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    T* get() const { return data_; }
    T* operator->() const { return data_; }
    T& operator[](DWORD index) const { return data_[index]; }
    explicit operator bool() const { return data_ != nullptr; }

  private:
    HGLOBAL block_;
    T* data_;
};
