// Device contexts: memory DCs and the window manager's surface DCs, object selection with its
// bookkeeping, saved states, and the simple attributes (colours, modes, clip).
#include "win/gdi/GdiState.h"

namespace {

constexpr int kLogPixels = 96;    // the layer's nominal screen resolution, dots per inch
constexpr int kColourBits = 24;   // what a colour surface reports as its depth
constexpr int kColourCount = 256; // NUMCOLORS of a colour surface, as a palette device would

// Adds one use for an attribute slot, current or saved, that holds the object. A bitmap also
// records the DC, which SelectObject checks before letting another DC take it.
void Acquire(HGDIOBJ handle, HDC dc) {
    GdiObject* o = FindObject(handle);
    if (o == nullptr) return;
    ++o->uses;
    if (o->kind == ObjKind::Bitmap) o->ownerDc = dc;
}

void Release(HGDIOBJ handle) {
    GdiObject* o = FindObject(handle);
    if (o == nullptr || o->uses == 0) return;
    // The owner goes only with the last use, so a bitmap that is deselected but still held by a
    // saved state stays tied to its DC.
    if (--o->uses == 0) o->ownerDc = 0;
}

void ReleaseAttributes(const DcAttributes& a) {
    Release(a.pen);
    Release(a.brush);
    Release(a.font);
    Release(a.bitmap);
}

// Sets one of a DC's modes when the value is one it knows; returns the old mode, or 0.
int SetMode(HDC hdc, int mode, bool known, int DcAttributes::*field) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || !known) return 0;
    const int old = dc->a.*field;
    dc->a.*field = mode;
    return old;
}

// Failure is CLR_INVALID because 0 is black, a valid colour. The mask drops the top byte, so
// 0x02FF0000 is stored as 0xFF0000 and no colour set here can equal CLR_INVALID.
COLORREF SetColour(HDC hdc, COLORREF colour, COLORREF DcAttributes::*field) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF old = dc->a.*field;
    dc->a.*field = colour & 0xFFFFFFu;
    return old;
}

HDC NewDc(std::unique_ptr<DeviceContext> dc) {
    // The move below empties the unique_ptr, so the raw pointer is taken first; it is used only
    // when AddDc returned a handle.
    DeviceContext* raw = dc.get();
    HDC h = AddDc(std::move(dc));
    // Defaults come after registration because InitDcDefaults passes dc.handle to Acquire as the
    // owner. A failed add thus leaves no uses behind.
    if (h != 0) InitDcDefaults(*raw);
    return h;
}

} // namespace

// A surface whose pixel array does not hold width x height pixels is drawn on nowhere.
PixelRect SurfaceBounds(const Surface& s) {
    if (s.width <= 0 || s.height <= 0 || !s.HoldsPixels()) return PixelRect{};
    return PixelRect{0, 0, s.width, s.height};
}

// Overwrites the attributes without releasing them, so it suits only a DC that holds no selections
// yet. Each default is counted like any selected object, to balance the later release.
void InitDcDefaults(DeviceContext& dc) {
    dc.a = DcAttributes{};
    dc.a.pen = HPEN(StockObject(BLACK_PEN));
    dc.a.brush = HBRUSH(StockObject(WHITE_BRUSH));
    dc.a.font = HFONT(StockObject(SYSTEM_FONT));
    Acquire(dc.a.pen, dc.handle);
    Acquire(dc.a.brush, dc.handle);
    Acquire(dc.a.font, dc.handle);
    if (dc.memory) {
        dc.a.bitmap = DefaultBitmap();
        Acquire(dc.a.bitmap, dc.handle);
    }
}

// Every saved state holds its own uses, so those are given back along with the current ones.
// Clearing both afterwards keeps a second call from releasing the same selections twice.
void ReleaseDcSelections(DeviceContext& dc) {
    ReleaseAttributes(dc.a);
    for (const DcAttributes& s : dc.saved)
        ReleaseAttributes(s);
    dc.saved.clear();
    dc.a = {};
}

// A memory DC's surface is looked up from its selected bitmap on each call, so selecting another
// bitmap redirects drawing at once.
Surface* SurfaceOf(const DeviceContext& dc) {
    if (!dc.memory) return dc.target;
    return BitmapSurface(dc.a.bitmap);
}

// All the rectangles are in surface pixels. The user clip can only narrow the result, and without
// a surface the result is an empty rectangle.
PixelRect ClipOf(const DeviceContext& dc) {
    const Surface* s = SurfaceOf(dc);
    if (s == nullptr) return PixelRect{};
    PixelRect r = SurfaceBounds(*s);
    if (!dc.memory) r = Intersect(r, dc.baseClip);
    if (dc.a.hasUserClip) r = Intersect(r, dc.a.userClip);
    return r;
}

Surface* DCSurface(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? SurfaceOf(*dc) : nullptr;
}

HDC CreateCompatibleDC(HDC hdc) {
    // The given DC is only checked for validity; nothing is copied from it. Zero is accepted and
    // gives the same kind of memory DC.
    if (hdc != 0 && FindDc(hdc) == nullptr) return 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    return NewDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || !dc->memory) return FALSE;
    // Selections are released while the DC can still be reached through its handle; otherwise the
    // objects would keep uses that nobody gives back.
    ReleaseDcSelections(*dc);
    RemoveHandle(hdc);
    return TRUE;
}

HDC CreateSurfaceDC(Surface* target, int originX, int originY, RECT clip) {
    if (target == nullptr) return 0;
    auto dc = std::make_unique<DeviceContext>();
    // Only the pointer is kept, so the surface must outlive the DC. The clip is stored in surface
    // pixels, without adding the origin.
    dc->target = target;
    dc->originX = originX;
    dc->originY = originY;
    dc->baseClip = PixelRect{clip.left, clip.top, clip.right, clip.bottom};
    return NewDc(std::move(dc));
}

void SetSurfaceDCClip(HDC hdc, RECT clip) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->memory) return;
    dc->baseClip = PixelRect{clip.left, clip.top, clip.right, clip.bottom};
    // A new base clip also discards what IntersectClipRect had narrowed in the current state.
    dc->a.hasUserClip = false;
}

// The origin is held outside DcAttributes, so SaveDC does not record it and RestoreDC leaves it as
// it is.
void SetSurfaceDCOrigin(HDC hdc, int originX, int originY) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->memory) return;
    dc->originX = originX;
    dc->originY = originY;
}

void DestroySurfaceDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->memory) return;
    ReleaseDcSelections(*dc);
    RemoveHandle(hdc);
}

// Returns the replaced object, which the caller can select again later, or 0 with nothing changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    DeviceContext* dc = FindDc(hdc);
    GdiObject* o = FindObject(handle);
    if (dc == nullptr || o == nullptr) return 0;
    HANDLE* slot = nullptr; // the value of the selected object of the kind
    switch (o->kind) {
    case ObjKind::Pen: slot = &dc->a.pen.value; break;
    case ObjKind::Brush: slot = &dc->a.brush.value; break;
    case ObjKind::Font: slot = &dc->a.font.value; break;
    case ObjKind::Bitmap:
        // A bitmap belongs to one memory DC at a time; the stock one may be shared.
        if (!dc->memory) return 0;
        // Uses from saved states count too: if DC A saves with a bitmap selected and then selects
        // another, DC B is still refused the first one until A restores or is deleted. A itself
        // may select it again.
        if (!o->stock && o->uses > 0 && o->ownerDc != hdc) return 0;
        slot = &dc->a.bitmap.value;
        break;
    case ObjKind::None:
    case ObjKind::Dc: return 0;
    }
    const HGDIOBJ previous(*slot);
    // Acquiring before releasing keeps the count above zero when the object is already selected:
    // 1, 2, then 1 again, with its owner intact.
    Acquire(handle, hdc);
    Release(previous);
    *slot = handle;
    if (o->kind == ObjKind::Bitmap) dc->a.hasUserClip = false; // the clip is the new bitmap's
    return previous;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    dc->saved.push_back(dc->a);
    // The pushed copy and the current state now both name these objects, so each gets a second
    // use. The returned level is 1 for the first save.
    Acquire(dc->a.pen, hdc);
    Acquire(dc->a.brush, hdc);
    Acquire(dc->a.font, hdc);
    Acquire(dc->a.bitmap, hdc);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->saved.empty()) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // -1 means the most recent save. With three saves, level 2 drops the third, restores the
    // second and leaves one.
    if (level == -1) level = count;
    if (level < 1 || level > count) return FALSE;
    while (static_cast<int>(dc->saved.size()) > level) {
        ReleaseAttributes(dc->saved.back());
        dc->saved.pop_back();
    }
    ReleaseAttributes(dc->a);
    // The saved state's uses pass to the current state with the copy, so nothing is acquired here
    // and the pop releases nothing.
    dc->a = dc->saved.back();
    dc->saved.pop_back();
    return TRUE;
}

// Sizes and depth come from the surface behind the DC, so for a memory DC they follow the selected
// bitmap.
int GetDeviceCaps(HDC hdc, int index) {
    const DeviceContext* dc = FindDc(hdc);
    const Surface* s = dc != nullptr ? SurfaceOf(*dc) : nullptr;
    if (s == nullptr) return 0;
    switch (index) {
    case HORZRES: return s->width;
    case VERTRES: return s->height;
    case BITSPIXEL: return s->mono ? 1 : kColourBits;
    case PLANES: return 1;
    case NUMCOLORS: return s->mono ? 2 : kColourCount;
    case LOGPIXELSX:
    case LOGPIXELSY: return kLogPixels;
    default: return 0;
    }
}

int SetROP2(HDC hdc, int mode) {
    return SetMode(hdc, mode, mode >= R2_BLACK && mode <= R2_WHITE, &DcAttributes::rop2);
}

int GetROP2(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? dc->a.rop2 : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    return SetColour(hdc, colour, &DcAttributes::textColour);
}

COLORREF GetTextColor(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? dc->a.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    return SetColour(hdc, colour, &DcAttributes::bkColour);
}

COLORREF GetBkColor(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? dc->a.bkColour : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    return SetMode(hdc, mode, mode == OPAQUE || mode == TRANSPARENT, &DcAttributes::bkMode);
}

int GetBkMode(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? dc->a.bkMode : 0;
}

int SetStretchBltMode(HDC hdc, int mode) {
    // The modes run from 1 to 3, so HALFTONE, which is 4, is refused and the old mode stays.
    return SetMode(hdc, mode, mode >= BLACKONWHITE && mode <= COLORONCOLOR,
                   &DcAttributes::stretchMode);
}

int GetStretchBltMode(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? dc->a.stretchMode : 0;
}

DWORD GetCurrentPosition(HDC hdc) {
    return GetPair(hdc, &DcAttributes::currentX, &DcAttributes::currentY);
}

DWORD SetBrushOrg(HDC hdc, int x, int y) {
    return SetPair(hdc, x, y, &DcAttributes::brushOrgX, &DcAttributes::brushOrgY);
}

DWORD GetBrushOrg(HDC hdc) {
    return GetPair(hdc, &DcAttributes::brushOrgX, &DcAttributes::brushOrgY);
}

DWORD GetPair(HDC hdc, PairField x, PairField y) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    // x goes in the low word and y in the high word, each as 16-bit two's complement: (-1, 2)
    // gives 0x0002FFFF.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc->a.*x), static_cast<WORD>(dc->a.*y)));
}

DWORD SetPair(HDC hdc, int x, int y, PairField px, PairField py) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    const DWORD old = GetPair(hdc, px, py);
    // GetPair keeps just 16 bits of each field; an unclamped 40000 would read back as -25536.
    dc->a.*px = Clamp16(x);
    dc->a.*py = Clamp16(y);
    return old;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return ERROR;
    PixelRect r = RectToSurface(*dc, left, top, right, bottom);
    // The first call sets the clip and later ones shrink it: 0 to 100 followed by 50 to 200 leaves
    // 50 to 100. An empty result stays in force and blocks all drawing.
    dc->a.userClip = dc->a.hasUserClip ? Intersect(dc->a.userClip, r) : r;
    dc->a.hasUserClip = true;
    return ClipOf(*dc).Empty() ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC hdc, RECT* rect) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr) return ERROR;
    PixelRect c = ClipOf(*dc);
    // Subtracting the origin turns surface pixels into device coordinates: a clip edge at 30 with
    // origin 10 becomes 20. DPtoLP then makes them logical. The clamp comes before the narrowing
    // cast, which would otherwise wrap large values.
    POINT corners[2] = {{static_cast<int16_t>(Clamp16(c.left - dc->originX)),
                         static_cast<int16_t>(Clamp16(c.top - dc->originY))},
                        {static_cast<int16_t>(Clamp16(c.right - dc->originX)),
                         static_cast<int16_t>(Clamp16(c.bottom - dc->originY))}};
    DPtoLP(hdc, corners, 2);
    *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return c.Empty() ? NULLREGION : SIMPLEREGION;
}
