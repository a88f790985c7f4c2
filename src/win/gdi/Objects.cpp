// Pens, brushes and fonts: creation, description (GetObject) and deletion of every object.
#include "win/gdi/GdiState.h"

#include <cstring>

namespace {

// Turns creation requests into objects held behind handles. Each creator fills a GdiObject, sets
// its kind and moves ownership into AddObject, whose handle goes back to the caller; both brush
// creators meet here, and CreateFont goes through CreateFontIndirect. GetObject and DeleteObject
// find the object again by handle, and GetObject relies on the kind to choose what it describes. A
// rejected argument or a handle that finds nothing gives 0 or FALSE.
HGDIOBJ AddBrush(const BrushData& data) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Brush;
    o->brush = data;
    return AddObject(std::move(o));
}

bool KnownPenStyle(int style) {
    return style >= PS_SOLID && style <= PS_INSIDEFRAME;
}

// Picks the face for a font request: the OEM character set gets the OEM font, a bold weight or
// a tall cell the system font, the rest the small fixed font.
const FontFace& FaceFor(const LOGFONT& request) {
    if (request.lfCharSet == OEM_CHARSET) return kOemFace;
    int height = request.lfHeight < 0 ? -request.lfHeight : request.lfHeight;
    // The sign of the height is already dropped, so -12 and 12 pick the same face. A height of 0
    // also takes the system font, and the weight limit is 600, not 700.
    if (request.lfWeight >= FW_BOLD - 100 || height >= kSystemFace.height || height == 0)
        return kSystemFace;
    return kFixedFace;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (!KnownPenStyle(style)) return 0;
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Pen;
    // A width of 0 or less is stored as 1, and the top byte of the colour is dropped.
    o->pen = {style, width < 1 ? 1 : width, colour & 0xFFFFFFu};
    return HPEN(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    BrushData data{};
    data.style = BrushStyle::Solid;
    data.colour = colour & 0xFFFFFFu;
    return HBRUSH(AddBrush(data));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    const Surface* s = BitmapSurface(bitmap);
    if (s == nullptr) return 0;
    BrushData data{};
    data.style = BrushStyle::Pattern;
    // A colour bitmap gives its white pixels as 1 and every other pixel as 0.
    constexpr uint32_t kWhite = 0xFFFFFF;
    for (int y = 0; y < 8; ++y) {
        uint8_t row = 0;
        for (int x = 0; x < 8; ++x) {
            // The remainders repeat a bitmap smaller than 8 by 8 (width 3 gives columns 0 1 2 0 1
            // 2 0 1); of a larger one only the top left 8 by 8 pixels count.
            uint32_t v = s->Value(x % s->width, y % s->height);
            bool white = s->mono ? v != 0 : v == kWhite;
            // The leftmost pixel goes to the high bit, the reverse of a mono surface's words,
            // where it is bit 0.
            if (white) row = static_cast<uint8_t>(row | (0x80u >> x));
        }
        data.rows[y] = row;
    }
    return HBRUSH(AddBrush(data));
}

HFONT CreateFontIndirect(const LOGFONT* request) {
    if (request == nullptr) return 0;
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Font;
    o->font.face = &FaceFor(*request);
    o->font.underline = request->lfUnderline != 0;
    o->font.request = *request;
    // The caller's name may fill the whole array, so the stored copy, which GetObject hands back,
    // is terminated here.
    o->font.request.lfFaceName[LF_FACESIZE - 1] = '\0';
    return HFONT(AddObject(std::move(o)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<int16_t>(Clamp16(height));
    lf.lfWidth = static_cast<int16_t>(Clamp16(width));
    lf.lfEscapement = static_cast<int16_t>(Clamp16(escapement));
    lf.lfOrientation = static_cast<int16_t>(Clamp16(orientation));
    lf.lfWeight = static_cast<int16_t>(Clamp16(weight));
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The structure starts zeroed and the last byte is not written, so a longer name is cut short
    // but still terminated.
    if (face != nullptr) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int GetObject(HGDIOBJ handle, int size, void* out) {
    GdiObject* o = FindObject(handle);
    if (o == nullptr || out == nullptr || size <= 0) return 0;
    // A buffer smaller than the description receives only its first bytes, and the result is the
    // number actually copied.
    auto copy = [&](const void* data, size_t bytes) {
        size_t n = bytes < static_cast<size_t>(size) ? bytes : static_cast<size_t>(size);
        std::memcpy(out, data, n);
        return static_cast<int>(n);
    };
    switch (o->kind) {
    case ObjKind::Bitmap: {
        BITMAP bm{};
        bm.bmWidth = static_cast<int16_t>(o->bitmap.width);
        bm.bmHeight = static_cast<int16_t>(o->bitmap.height);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = o->bitmap.mono ? 1 : 32;
        // Mono rows are reported in whole 16-bit units: 17 pixels give 32 / 16 * 2 = 4 bytes. In
        // colour, 8192 pixels would give 32768, which the clamp holds at 32767.
        bm.bmWidthBytes = static_cast<int16_t>(Clamp16(
            o->bitmap.mono ? (o->bitmap.width + 15) / 16 * 2 : int64_t{o->bitmap.width} * 4));
        return copy(&bm, sizeof bm);
    }
    case ObjKind::Pen: {
        struct {
            int16_t style, width;
            COLORREF colour;
        } pen{static_cast<int16_t>(o->pen.style), static_cast<int16_t>(Clamp16(o->pen.width)),
              o->pen.colour};
        return copy(&pen, sizeof pen);
    }
    case ObjKind::Brush: return copy(&o->brush.colour, sizeof o->brush.colour);
    case ObjKind::Font: return copy(&o->font.request, sizeof o->font.request);
    case ObjKind::None:
    case ObjKind::Dc: break;
    }
    return 0;
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* o = FindObject(handle);
    if (o == nullptr) return FALSE;
    // Deleting a stock object reports success but leaves it in place.
    if (o->stock) return TRUE;
    // While the use count is above zero the handle stays valid.
    if (o->uses > 0) return FALSE;
    RemoveHandle(handle);
    return TRUE;
}
