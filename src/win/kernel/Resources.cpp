// The resource registry: what the program's resource files register, found by FindResource,
// LoadString, LoadBitmap and the other loading calls. Registered data stays where the program
// keeps it; LockResource hands out that very address. Registering a name again replaces the
// earlier entry.
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/Gdi.h"
#include "win/Kernel.h"

namespace {

// A resource name or type: a number (MAKEINTRESOURCE, or "#123") or a caseless name.
struct ResName {
    bool isId = false;
    int id = 0;
    std::string name;
};

// A pointer that is really a small number is taken as the id and never dereferenced. Callers turn
// null away before they get here, so that a missing name does not pass for an id.
ResName Parse(const char* s) {
    ResName r;
    if (IS_INTRESOURCE(s)) {
        r.isId = true;
        r.id = static_cast<int>(reinterpret_cast<uintptr_t>(s));
        return r;
    }
    // "#123" becomes id 123 and so matches MAKEINTRESOURCE(123). "#12a" and "#70000" fail the
    // checks below and stay names, with their '#'.
    if (s[0] == '#' && s[1] != '\0') {
        char* end = nullptr;
        long v = std::strtol(s + 1, &end, 10);
        if (end && *end == '\0' && v >= 0 && v <= 0xFFFF) {
            r.isId = true;
            r.id = static_cast<int>(v);
            return r;
        }
    }
    r.name = s;
    return r;
}

// A number never matches a name, so id 5 and the name "5" are two different resources.
bool Same(const ResName& a, const ResName& b) {
    if (a.isId != b.isId) return false;
    return a.isId ? a.id == b.id : strcasecmp(a.name.c_str(), b.name.c_str()) == 0;
}

struct Entry {
    ResName type;
    ResName name;
    // Borrowed from the program, never copied or freed here, so it must stay valid as long as the
    // entry can be found.
    const void* data = nullptr;
    DWORD size = 0;
    // Locks not yet undone; it only decides what UnlockResource returns.
    int locks = 0;
};

struct StringEntry {
    UINT id;
    const char* text;
};

struct BitmapEntry {
    ResName name;
    int width, height;
    const uint8_t* bits;
};

struct IconEntry {
    ResName name;
    int width, height;
    const uint8_t* andBits;
    const uint8_t* xorBits;
    HBITMAP andBitmap = 0, xorBitmap = 0; // made at the first DrawIcon
};

struct Registry {
    std::vector<Entry> entries;
    std::vector<StringEntry> strings;
    std::vector<BitmapEntry> bitmaps;
    std::vector<IconEntry> icons;
};

// Built on the first call, so registrations made while other files' static objects are being set
// up find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// A handle is the entry's index plus one, which leaves 0 for "none". Handles stay good because
// entries are replaced in place and never removed; the pointer returned here lasts only until the
// vector grows.
Entry* EntryOf(HANDLE handle) {
    auto& entries = TheRegistry().entries;
    if (handle == 0 || handle > entries.size()) return nullptr;
    return &entries[handle - 1u];
}

// Icon handles number the registered icons from 1.
IconEntry* IconOf(HICON icon) {
    auto& icons = TheRegistry().icons;
    if (icon == 0 || icon > icons.size()) return nullptr;
    return &icons[icon - 1u];
}

// The built-in icon of IDI_APPLICATION: a framed white square.
constexpr int kBuiltinIconSize = 32;
// One bit per pixel, 4 bytes per row, 128 bytes per mask. The arrays are static because the
// registered icon keeps pointers to them.
const uint8_t* BuiltinIconMask(bool andMask) {
    static uint8_t andBits[kBuiltinIconSize * kBuiltinIconSize / 8];
    static uint8_t xorBits[kBuiltinIconSize * kBuiltinIconSize / 8];
    static bool made = false;
    if (!made) {
        made = true;
        for (int y = 0; y < kBuiltinIconSize; ++y)
            for (int x = 0; x < kBuiltinIconSize; ++x) {
                // The square covers 2 to 29 both ways. Its edge gets neither bit, which draws as
                // black.
                bool inside = x >= 2 && x < 30 && y >= 2 && y < 30;
                bool edge = inside && (x == 2 || x == 29 || y == 2 || y == 29);
                // For x = 10, y = 3 this is byte 3 * 4 + 1 = 13 and bit 0x80 >> 2 = 0x20: the
                // leftmost pixel is the high bit.
                size_t byte = static_cast<size_t>(y * 4 + x / 8);
                uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
                if (!inside) andBits[byte] |= bit;         // transparent
                if (inside && !edge) xorBits[byte] |= bit; // white
            }
    }
    return andMask ? andBits : xorBits;
}

} // namespace

// Keeps the pointer, not a copy of the text. Registering null makes LoadString treat the id as
// absent.
void RegisterStringResource(UINT id, const char* text) {
    auto& strings = TheRegistry().strings;
    for (StringEntry& s : strings)
        if (s.id == id) {
            s.text = text;
            return;
        }
    strings.push_back(StringEntry{id, text});
}

void RegisterBitmapResource(const char* name, int width, int height, const uint8_t* bits) {
    if (!name) return;
    auto& bitmaps = TheRegistry().bitmaps;
    ResName n = Parse(name);
    for (BitmapEntry& b : bitmaps)
        if (Same(b.name, n)) {
            b = BitmapEntry{n, width, height, bits};
            return;
        }
    bitmaps.push_back(BitmapEntry{n, width, height, bits});
}

void RegisterIconResource(const char* name, int width, int height, const uint8_t* andBits,
                          const uint8_t* xorBits) {
    if (!name) return;
    auto& icons = TheRegistry().icons;
    ResName n = Parse(name);
    for (IconEntry& i : icons)
        if (Same(i.name, n)) {
            // Overwritten at the same index, so an HICON already given out now names the new
            // image.
            i = IconEntry{n, width, height, andBits, xorBits};
            return;
        }
    icons.push_back(IconEntry{n, width, height, andBits, xorBits});
}

void RegisterCustomResource(const char* name, const char* type, const void* data, DWORD size) {
    if (!name || !type) return;
    auto& entries = TheRegistry().entries;
    ResName n = Parse(name), t = Parse(type);
    for (Entry& e : entries)
        if (Same(e.name, n) && Same(e.type, t)) {
            // Set field by field, so the lock count carries over, and the entry keeps its handle.
            e.data = data;
            e.size = size;
            return;
        }
    // The last entry accepted gets handle 65535; one more would not fit a 16-bit handle. Replacing
    // an existing entry still works when the table is full.
    if (entries.size() >= 0xFFFF) return;
    entries.push_back(Entry{t, n, data, size, 0});
}

// Takes type before name, the reverse of RegisterCustomResource. The size is recorded as 0, so
// SizeofResource tells nothing about a template.
void RegisterTemplateResource(const char* type, const char* name, const void* data) {
    RegisterCustomResource(name, type, data, 0);
}

const void* FindTemplateResource(const char* type, const char* name) {
    HRSRC r = FindResource(0, name, type);
    const Entry* e = EntryOf(r);
    return e ? e->data : nullptr;
}

HRSRC FindResource(HINSTANCE, const char* name, const char* type) {
    if (!name || !type) return 0;
    ResName n = Parse(name), t = Parse(type);
    const auto& entries = TheRegistry().entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (Same(entries[i].name, n) && Same(entries[i].type, t)) return static_cast<HRSRC>(i + 1);
    return 0;
}

// The result indexes this registry, not the table behind GlobalAlloc, where the same number may
// name an unrelated block. It belongs with LockResource, not GlobalLock.
HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
    // A loaded resource is named by the same number as the one found.
    return EntryOf(resource) ? HGLOBAL(static_cast<HANDLE>(resource)) : HGLOBAL{};
}

const void* LockResource(HGLOBAL resource) {
    Entry* e = EntryOf(resource);
    if (!e) return nullptr;
    e->locks++;
    return e->data;
}

// After two locks, the first unlock returns TRUE (still locked) and the second FALSE. An unknown
// handle or one without locks also gives FALSE.
BOOL UnlockResource(HGLOBAL resource) {
    Entry* e = EntryOf(resource);
    if (!e || e->locks == 0) return FALSE;
    e->locks--;
    return e->locks > 0 ? TRUE : FALSE;
}

// Releases nothing: the entry and its handle stay usable, whatever the lock count.
BOOL FreeResource(HGLOBAL resource) {
    return EntryOf(resource) ? TRUE : FALSE;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
    const Entry* e = EntryOf(resource);
    return e ? e->size : 0;
}

// The size counts the closing NUL: "Hello" into 4 bytes gives "Hel" and returns 3. An id that is
// not found leaves an empty string.
int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    for (const StringEntry& s : TheRegistry().strings) {
        if (s.id != id || !s.text) continue;
        size_t n = std::min(std::strlen(s.text), static_cast<size_t>(size - 1));
        std::memcpy(buffer, s.text, n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    return 0;
}

// Each call creates a new monochrome bitmap, which is the caller's to delete.
HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    if (!name) return 0;
    ResName n = Parse(name);
    for (const BitmapEntry& b : TheRegistry().bitmaps)
        if (Same(b.name, n)) return CreateBitmap(b.width, b.height, 1, 1, b.bits);
    return 0;
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    if (!name) return 0;
    auto& icons = TheRegistry().icons;
    // Registered on request; Parse turns "#32512" into the id that the search below looks for.
    // Later calls replace the same entry, so the handle does not change.
    if (instance == 0 && name == IDI_APPLICATION) {
        RegisterIconResource("#32512", kBuiltinIconSize, kBuiltinIconSize, BuiltinIconMask(true),
                             BuiltinIconMask(false));
    }
    ResName n = Parse(name);
    for (size_t i = 0; i < icons.size(); ++i)
        if (Same(icons[i].name, n)) return static_cast<HICON>(i + 1);
    return 0;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    IconEntry* entry = IconOf(icon);
    if (!entry || !dc) return FALSE;
    IconEntry& i = *entry;
    // Kept in the entry for later draws; a bitmap that could not be created stays 0 and is tried
    // again next time.
    if (!i.andBitmap) i.andBitmap = CreateBitmap(i.width, i.height, 1, 1, i.andBits);
    if (!i.xorBitmap) i.xorBitmap = CreateBitmap(i.width, i.height, 1, 1, i.xorBits);
    HDC memory = CreateCompatibleDC(dc);
    if (!memory || !i.andBitmap || !i.xorBitmap) {
        if (memory) DeleteDC(memory);
        return FALSE;
    }
    // Monochrome masks go through the destination's text (0) and background (1) colours.
    COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(memory, i.andBitmap);
    // The AND pass keeps the screen where the mask is 1 and blacks it out where it is 0. The XOR
    // pass must follow: it turns blacked-out pixels white and inverts kept ones.
    BitBlt(dc, x, y, i.width, i.height, memory, 0, 0, SRCAND);
    SelectObject(memory, i.xorBitmap);
    BitBlt(dc, x, y, i.width, i.height, memory, 0, 0, SRCINVERT);
    // Puts the original bitmap back before the DC goes, so the cached masks are not left selected
    // in it.
    SelectObject(memory, old);
    DeleteDC(memory);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    return TRUE;
}

bool IconImage(HICON icon, int* width, int* height, std::vector<uint32_t>* argb) {
    const IconEntry* entry = IconOf(icon);
    if (!entry || !width || !height || !argb) return false;
    const IconEntry& i = *entry;
    // Mask rows are padded to 16 bits: a width of 16 takes 2 bytes, 17 takes 4.
    const int rowBytes = (i.width + 15) / 16 * 2;
    // Zero is fully transparent, so the loop can skip such pixels.
    argb->assign(static_cast<size_t>(i.width) * static_cast<size_t>(i.height), 0);
    for (int y = 0; y < i.height; ++y)
        for (int x = 0; x < i.width; ++x) {
            const size_t at = static_cast<size_t>(y * rowBytes + x / 8);
            const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
            const bool keep = (i.andBits[at] & bit) != 0;
            const bool flip = (i.xorBits[at] & bit) != 0;
            // Kept and not flipped is transparent; a flipped screen pixel shows as black.
            if (keep && !flip) continue;
            // Only a pixel cleared by the AND mask and set in the XOR mask is white; the others
            // that get here are opaque black.
            const uint32_t colour = (!keep && flip) ? 0xFFFFFFu : 0u;
            (*argb)[static_cast<size_t>(y) * static_cast<size_t>(i.width) +
                    static_cast<size_t>(x)] = 0xFF000000u | colour;
        }
    *width = i.width;
    *height = i.height;
    return true;
}
