// The handle table shared by every object and DC of the drawing layer, and the stock objects.
#include "win/gdi/GdiState.h"

#include <algorithm>
#include <array>

namespace {

constexpr size_t kSlotCount = 65536;
constexpr int kStockCount = 17; // GetStockObject indices 0..16
// Handles below this are never objects, so that a window class may name its background with a
// system colour index plus one (COLOR_WINDOW + 1, as the program's classes do) without meeting
// a real brush.
constexpr uint16_t kFirstHandle = 64;

struct Slot {
    std::unique_ptr<GdiObject> object;
    std::unique_ptr<DeviceContext> dc;
};

// The slots grow as handles are first given out, up to kSlotCount: a run that holds a few
// hundred objects keeps a few hundred slots, not the whole table of 1 MiB, which would be
// written (and so held in memory) at once.
struct Table {
    std::vector<Slot> slots;
    uint16_t cursor = kFirstHandle - 1; // the last handle given out
    std::array<HGDIOBJ, kStockCount> stock{};
    HBITMAP defaultBitmap = 0;
    bool stockMade = false;
};

Table& TheTable();

HANDLE TakeHandle(Table& t) {
    for (size_t tries = 0; tries < kSlotCount; ++tries) {
        t.cursor = static_cast<uint16_t>(t.cursor + 1u);
        if (t.cursor < kFirstHandle) continue;
        if (t.cursor >= t.slots.size()) {
            t.slots.resize(
                std::min(kSlotCount, std::max(size_t{t.cursor} + 1, 2 * t.slots.size())));
            return t.cursor;
        }
        Slot& s = t.slots[t.cursor];
        if (!s.object && !s.dc) return t.cursor;
    }
    return 0;
}

HGDIOBJ AddStock(Table& t, std::unique_ptr<GdiObject> o) {
    o->stock = true;
    HANDLE h = TakeHandle(t);
    t.slots[h].object = std::move(o);
    return HGDIOBJ(h);
}

std::unique_ptr<GdiObject> MakeBrush(BrushStyle style, COLORREF colour, uint8_t even, uint8_t odd,
                                     bool ditherOnColour) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Brush;
    o->brush.style = style;
    o->brush.colour = colour;
    o->brush.ditherOnColour = ditherOnColour;
    for (int y = 0; y < 8; ++y)
        o->brush.rows[y] = (y % 2 == 0) ? even : odd;
    return o;
}

std::unique_ptr<GdiObject> MakePen(int style, COLORREF colour) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Pen;
    o->pen = {style, 1, colour};
    return o;
}

std::unique_ptr<GdiObject> MakeFont(const FontFace& face) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Font;
    o->font.face = &face;
    o->font.request.lfHeight = static_cast<int16_t>(face.height);
    o->font.request.lfWeight = static_cast<int16_t>(face.weight);
    o->font.request.lfCharSet = static_cast<BYTE>(face.charSet);
    o->font.request.lfPitchAndFamily = FIXED_PITCH;
    for (int i = 0; i < LF_FACESIZE - 1 && face.name[i] != '\0'; ++i)
        o->font.request.lfFaceName[i] = face.name[i];
    return o;
}

// The stock objects, made once, at the first handle lookup. The grays are dithers on
// monochrome surfaces: 75 %, 50 % and 25 % white. GRAY_BRUSH is the 50 % checkerboard on colour
// surfaces as well (white where x + y is even), so that a gray fill looks the same on either
// kind of surface as the sea of the monochrome map does.
void MakeStock(Table& t) {
    t.stockMade = true;
    t.stock[WHITE_BRUSH] =
        AddStock(t, MakeBrush(BrushStyle::Solid, RGB(255, 255, 255), 0, 0, false));
    t.stock[LTGRAY_BRUSH] =
        AddStock(t, MakeBrush(BrushStyle::Dither, RGB(192, 192, 192), 0xDD, 0x77, false));
    t.stock[GRAY_BRUSH] =
        AddStock(t, MakeBrush(BrushStyle::Dither, RGB(128, 128, 128), 0xAA, 0x55, true));
    t.stock[DKGRAY_BRUSH] =
        AddStock(t, MakeBrush(BrushStyle::Dither, RGB(64, 64, 64), 0x22, 0x88, false));
    t.stock[BLACK_BRUSH] = AddStock(t, MakeBrush(BrushStyle::Solid, RGB(0, 0, 0), 0, 0, false));
    t.stock[NULL_BRUSH] = AddStock(t, MakeBrush(BrushStyle::Null, 0, 0, 0, false));
    t.stock[WHITE_PEN] = AddStock(t, MakePen(PS_SOLID, RGB(255, 255, 255)));
    t.stock[BLACK_PEN] = AddStock(t, MakePen(PS_SOLID, RGB(0, 0, 0)));
    t.stock[NULL_PEN] = AddStock(t, MakePen(PS_NULL, RGB(0, 0, 0)));
    t.stock[OEM_FIXED_FONT] = AddStock(t, MakeFont(kOemFace));
    t.stock[ANSI_FIXED_FONT] = AddStock(t, MakeFont(kFixedFace));
    t.stock[SYSTEM_FONT] = AddStock(t, MakeFont(kSystemFace));
    t.stock[ANSI_VAR_FONT] = t.stock[SYSTEM_FONT];
    t.stock[DEVICE_DEFAULT_FONT] = t.stock[SYSTEM_FONT];
    t.stock[SYSTEM_FIXED_FONT] = t.stock[SYSTEM_FONT];

    auto bitmap = std::make_unique<GdiObject>();
    bitmap->kind = ObjKind::Bitmap;
    bitmap->bitmap = MakeSurface(1, 1, true, 1);
    t.defaultBitmap = HBITMAP(AddStock(t, std::move(bitmap)));
}

// The table lives for the whole run and is never destroyed, so that code running late at exit
// (the window layer releasing its DCs from its own static state) still finds it.
Table& TheTable() {
    static Table* table = new Table;
    if (!table->stockMade) MakeStock(*table);
    return *table;
}

// The slot of `handle`, or nullptr for one never given out.
Slot* SlotOf(HANDLE handle) {
    Table& t = TheTable();
    return handle != 0 && handle < t.slots.size() ? &t.slots[handle] : nullptr;
}

} // namespace

GdiObject* FindObject(HGDIOBJ handle) {
    const Slot* s = SlotOf(handle);
    return s != nullptr ? s->object.get() : nullptr;
}

GdiObject* FindObject(HGDIOBJ handle, ObjKind kind) {
    GdiObject* o = FindObject(handle);
    return (o != nullptr && o->kind == kind) ? o : nullptr;
}

DeviceContext* FindDc(HDC handle) {
    const Slot* s = SlotOf(handle);
    return s != nullptr ? s->dc.get() : nullptr;
}

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    Table& t = TheTable();
    HANDLE h = TakeHandle(t);
    if (h != 0) t.slots[h].object = std::move(object);
    return HGDIOBJ(h);
}

HDC AddDc(std::unique_ptr<DeviceContext> dc) {
    Table& t = TheTable();
    HANDLE h = TakeHandle(t);
    if (h != 0) {
        dc->handle = HDC(h);
        t.slots[h].dc = std::move(dc);
    }
    return HDC(h);
}

void RemoveHandle(HANDLE handle) {
    Slot* s = SlotOf(handle);
    if (s == nullptr) return;
    s->object.reset();
    s->dc.reset();
}

HGDIOBJ StockObject(int which) {
    if (which < 0 || which >= kStockCount) return 0;
    return TheTable().stock[static_cast<size_t>(which)];
}

HBITMAP DefaultBitmap() {
    return TheTable().defaultBitmap;
}

HGDIOBJ GetStockObject(int which) {
    return StockObject(which);
}
