// Movable global memory: a table of blocks indexed by 16-bit handles.
//
// Start reading at GlobalAlloc. Slot 0 of the table is never used, so handle 0 stays "none".
// New handles are taken round-robin from the slot after the last one given out, so a freed
// handle is not handed out again until every other slot has been used: a stale handle kept by
// mistake is refused rather than reaching another block. Blocks live in the process heap.
#include "win/Memory.h"

#include <cstdlib>
#include <cstring>

namespace {

#ifdef PELIK_DEBUG_MEMORY
constexpr bool kDebugMemory = true;
#else
constexpr bool kDebugMemory = false;
#endif

// Bytes written over memory that must not be read: freed or moved-from blocks, and (in debug
// builds) new bytes that the caller did not ask to be zeroed.
constexpr unsigned char kFreedPoison = 0xDD;
constexpr unsigned char kFreshPoison = 0xCD;

constexpr int kTableSize = 65536;
constexpr uint16_t kMaxLockCount = 0xFFFF;

struct Block {
    unsigned char* data; // heap memory of `capacity` bytes, null for a free slot
    DWORD size;          // bytes, as last allocated
    DWORD capacity;      // bytes held, at least 1
    uint16_t lockCount;  // locks not yet undone
    UINT flags;          // GMEM_MOVEABLE and GMEM_DISCARDABLE as allocated
};

Block table[kTableSize];
uint16_t lastHandle = 0;
int lockedBlocks = 0;
int allocatedBlocks = 0;

Block* FindBlock(HGLOBAL handle) {
    if (handle == 0 || table[handle].data == nullptr) return nullptr;
    return &table[handle];
}

// The next free slot after the last handle given out, or 0 when the table is full.
HGLOBAL TakeFreeHandle() {
    uint16_t candidate = lastHandle;
    for (int probes = 0; probes < kTableSize; ++probes) {
        candidate = static_cast<uint16_t>(candidate + 1); // wraps from 65535 to 0
        if (candidate != 0 && table[candidate].data == nullptr) {
            lastHandle = candidate;
            return HGLOBAL(candidate);
        }
    }
    return 0;
}

void FillNewBytes(unsigned char* bytes, DWORD count, UINT flags) {
    if (count == 0) return;
    if (flags & GMEM_ZEROINIT) {
        std::memset(bytes, 0, count);
    } else if (kDebugMemory) {
        std::memset(bytes, kFreshPoison, count);
    }
}

void ReleaseMemory(unsigned char* data, DWORD capacity) {
    if (kDebugMemory) std::memset(data, kFreedPoison, capacity);
    std::free(data);
}

DWORD CapacityFor(DWORD bytes) {
    return bytes == 0 ? 1 : bytes;
}

// Moves the block to new memory of `bytes` bytes; the old memory is poisoned and released.
bool MoveBlock(Block* block, DWORD bytes) {
    DWORD capacity = CapacityFor(bytes);
    auto* moved = static_cast<unsigned char*>(std::malloc(capacity));
    if (moved == nullptr) return false;
    std::memcpy(moved, block->data, block->size < bytes ? block->size : bytes);
    ReleaseMemory(block->data, block->capacity);
    block->data = moved;
    block->capacity = capacity;
    return true;
}

// Grows or shrinks the memory of an unlocked movable block; realloc may move it.
bool ResizeInHeap(Block* block, DWORD bytes) {
    DWORD capacity = CapacityFor(bytes);
    auto* resized = static_cast<unsigned char*>(std::realloc(block->data, capacity));
    if (resized == nullptr) return false;
    block->data = resized;
    block->capacity = capacity;
    return true;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (bytes > kGlobalLargestBlock) return 0;
    HGLOBAL handle = TakeFreeHandle();
    if (handle == 0) return 0;
    DWORD capacity = CapacityFor(bytes);
    auto* data = static_cast<unsigned char*>(std::malloc(capacity));
    if (data == nullptr) return 0;
    FillNewBytes(data, capacity, flags);
    table[handle] = Block{data, bytes, capacity, 0, flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE)};
    ++allocatedBlocks;
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    Block* block = FindBlock(handle);
    if (block == nullptr || block->lockCount == kMaxLockCount) return nullptr;
    if (block->lockCount == 0) ++lockedBlocks;
    ++block->lockCount;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block* block = FindBlock(handle);
    if (block == nullptr || block->lockCount == 0) return FALSE;
    --block->lockCount;
    if (block->lockCount == 0) --lockedBlocks;
    return block->lockCount > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
    Block* block = FindBlock(handle);
    if (block == nullptr || bytes > kGlobalLargestBlock) return 0;
    DWORD oldSize = block->size;
    bool mayMove = (block->flags & GMEM_MOVEABLE) && block->lockCount == 0;
    if (mayMove && kDebugMemory) {
        // Debug builds move every unlocked block, so that a pointer kept past its unlock
        // shows up at once instead of on the day the heap happens to move it.
        if (!MoveBlock(block, bytes)) return 0;
    } else if (mayMove) {
        if (!ResizeInHeap(block, bytes)) return 0;
    } else if (bytes > block->capacity) {
        return 0; // a locked or fixed block cannot move, and there is no room where it is
    }
    if (bytes > oldSize) FillNewBytes(block->data + oldSize, bytes - oldSize, flags);
    block->size = bytes;
    return handle;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block* block = FindBlock(handle);
    if (block == nullptr || block->lockCount > 0) return handle;
    ReleaseMemory(block->data, block->capacity);
    *block = Block{};
    --allocatedBlocks;
    return 0;
}

DWORD GlobalSize(HGLOBAL handle) {
    Block* block = FindBlock(handle);
    return block == nullptr ? 0 : block->size;
}

DWORD GlobalCompact(DWORD) {
    return kGlobalLargestBlock;
}

UINT GlobalFlags(HGLOBAL handle) {
    Block* block = FindBlock(handle);
    if (block == nullptr) return 0;
    UINT lockCount = block->lockCount > GMEM_LOCKCOUNT ? GMEM_LOCKCOUNT : block->lockCount;
    return block->flags | lockCount;
}

int GlobalLockedBlocks() {
    return lockedBlocks;
}

int GlobalAllocatedBlocks() {
    return allocatedBlocks;
}
