// Mapping modes: the window and viewport of a DC, and the one conversion from logical
// coordinates to device pixels that every primitive uses.
//
// device = viewport org + round((logical - window org) * viewport ext / window ext), where
// round() gives the nearest integer and a half goes up; DPtoLP is the same rule the other way.
// In MM_TEXT both extents are 1, so only the origins apply.
#include "win/gdi/GdiState.h"

#include <cstdint>

namespace {

template <typename T> T FloorDivide(T num, T den) {
    T q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
    return q;
}

// Every point of a polyline goes through two of these: where both fit in 32 bits (the map's
// projection always does) the narrower division is the quicker one.
int64_t FloorDiv(int64_t num, int64_t den) {
    constexpr int64_t kNarrow = INT32_MAX;
    if (num > -kNarrow && num < kNarrow && den > -kNarrow && den < kNarrow)
        return FloorDivide<int32_t>(static_cast<int32_t>(num), static_cast<int32_t>(den));
    return FloorDivide<int64_t>(num, den);
}

bool Scaled(const DcAttributes& a) {
    return a.mapMode != MM_TEXT;
}

// MM_ISOTROPIC keeps one scale on both axes: the viewport extent of the axis that would be
// stretched more is reduced to the other's scale, keeping its sign.
void MakeIsotropic(DcAttributes& a) {
    if (a.mapMode != MM_ISOTROPIC) return;
    int64_t sx = int64_t{a.viewportExtX < 0 ? -a.viewportExtX : a.viewportExtX} *
                 (a.windowExtY < 0 ? -a.windowExtY : a.windowExtY);
    int64_t sy = int64_t{a.viewportExtY < 0 ? -a.viewportExtY : a.viewportExtY} *
                 (a.windowExtX < 0 ? -a.windowExtX : a.windowExtX);
    int64_t wx = a.windowExtX < 0 ? -int64_t{a.windowExtX} : a.windowExtX;
    int64_t wy = a.windowExtY < 0 ? -int64_t{a.windowExtY} : a.windowExtY;
    if (sx > sy) {
        int64_t v = sy / wy;
        if (v == 0) v = 1;
        a.viewportExtX = static_cast<int32_t>(a.viewportExtX < 0 ? -v : v);
    } else if (sy > sx) {
        int64_t v = sx / wx;
        if (v == 0) v = 1;
        a.viewportExtY = static_cast<int32_t>(a.viewportExtY < 0 ? -v : v);
    }
}

int64_t Abs(int64_t v) {
    return v < 0 ? -v : v;
}

// The extents change only in the scaling modes, and never to zero (the division by the window
// extent needs it, and a zero viewport would collapse every drawing onto one point).
DWORD SetExtents(HDC hdc, int x, int y, PairField px, PairField py) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || !Scaled(dc->a) || Clamp16(x) == 0 || Clamp16(y) == 0)
        return GetPair(hdc, px, py);
    const DWORD old = SetPair(hdc, x, y, px, py);
    MakeIsotropic(dc->a);
    return old;
}

// A length's magnitude scaled by to / from, the extents of the two sides of the mapping.
int64_t ScaledLength(const DcAttributes& a, int64_t length, int64_t to, int64_t from) {
    if (!Scaled(a)) return Abs(length);
    return ScaleRound(Abs(length), Abs(to), Abs(from));
}

} // namespace

int64_t MapRound(int64_t v, int64_t num, int64_t den) {
    return ScaleRound(v, num, den);
}

int64_t ScaleRound(int64_t v, int64_t num, int64_t den) {
    if (den < 0) {
        den = -den;
        num = -num;
    }
    return FloorDiv(2 * v * num + den, 2 * den);
}

SurfacePoint ToSurface(const DeviceContext& dc, int x, int y) {
    const DcAttributes& a = dc.a;
    int64_t lx = Clamp16(x), ly = Clamp16(y);
    int64_t dx = a.viewportOrgX, dy = a.viewportOrgY;
    if (Scaled(a)) {
        dx += ScaleRound(lx - a.windowOrgX, a.viewportExtX, a.windowExtX);
        dy += ScaleRound(ly - a.windowOrgY, a.viewportExtY, a.windowExtY);
    } else {
        dx += lx - a.windowOrgX;
        dy += ly - a.windowOrgY;
    }
    return SurfacePoint{dx + dc.originX, dy + dc.originY};
}

namespace {

// floor(n / d) for 0 <= n < 2^32 and 2 <= d < 2^32 is the high word of n * (2^64 / d rounded
// up): the error of the rounding stays below 1 / d over that range of n.
constexpr int64_t kReciprocalLimit = int64_t{1} << 30;

AxisMapping AxisOf(int mapMode, int64_t windowOrg, int64_t windowExt, int64_t viewportOrg,
                   int64_t viewportExt, int64_t deviceOrigin) {
    AxisMapping m;
    m.windowOrg = windowOrg;
    m.offset = viewportOrg + deviceOrigin;
    m.scaled = mapMode != MM_TEXT;
    if (!m.scaled) return m;
    m.num = windowExt < 0 ? -viewportExt : viewportExt;
    m.den = Abs(windowExt);
    // v lies in [-65535, 65535]: a 16-bit point less a 16-bit origin. Where 2 v num + den stays
    // below 2^30 in magnitude, adding a multiple of 2 den of at most 2^31 makes it a positive
    // 32-bit numerator.
    const int64_t d = 2 * m.den;
    if (2 * 65535 * Abs(m.num) + m.den >= kReciprocalLimit || d >= kReciprocalLimit) return m;
    const int64_t steps = (kReciprocalLimit + d - 1) / d;
    m.reciprocal = true;
    m.twoNum = 2 * m.num;
    m.bias = static_cast<uint64_t>(m.den + steps * d);
    m.magic = ~uint64_t{0} / static_cast<uint64_t>(d) + 1;
    m.lift = steps - m.offset;
    return m;
}

} // namespace

PointMapping MappingOf(const DeviceContext& dc) {
    const DcAttributes& a = dc.a;
    return PointMapping{
        AxisOf(a.mapMode, a.windowOrgX, a.windowExtX, a.viewportOrgX, a.viewportExtX, dc.originX),
        AxisOf(a.mapMode, a.windowOrgY, a.windowExtY, a.viewportOrgY, a.viewportExtY, dc.originY)};
}

int64_t LengthToDeviceX(const DeviceContext& dc, int64_t length) {
    return ScaledLength(dc.a, length, dc.a.viewportExtX, dc.a.windowExtX);
}

int64_t LengthToDeviceY(const DeviceContext& dc, int64_t length) {
    return ScaledLength(dc.a, length, dc.a.viewportExtY, dc.a.windowExtY);
}

int64_t LengthToLogicalX(const DeviceContext& dc, int64_t length) {
    return ScaledLength(dc.a, length, dc.a.windowExtX, dc.a.viewportExtX);
}

int64_t LengthToLogicalY(const DeviceContext& dc, int64_t length) {
    return ScaledLength(dc.a, length, dc.a.windowExtY, dc.a.viewportExtY);
}

PixelRect RectToSurface(const DeviceContext& dc, int left, int top, int right, int bottom) {
    SurfacePoint p = ToSurface(dc, left, top);
    SurfacePoint q = ToSurface(dc, right, bottom);
    auto clampInt = [](int64_t v) {
        constexpr int64_t kLimit = 1 << 30; // far outside any surface, still safe to add to
        return static_cast<int>(v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v));
    };
    PixelRect r{clampInt(p.x < q.x ? p.x : q.x), clampInt(p.y < q.y ? p.y : q.y),
                clampInt(p.x < q.x ? q.x : p.x), clampInt(p.y < q.y ? q.y : p.y)};
    return r;
}

int SetMapMode(HDC hdc, int mode) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    int old = dc->a.mapMode;
    dc->a.mapMode = mode;
    if (mode == MM_TEXT) {
        dc->a.windowExtX = dc->a.windowExtY = 1;
        dc->a.viewportExtX = dc->a.viewportExtY = 1;
    }
    MakeIsotropic(dc->a);
    return old;
}

int GetMapMode(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc != nullptr ? dc->a.mapMode : 0;
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    return SetPair(hdc, x, y, &DcAttributes::windowOrgX, &DcAttributes::windowOrgY);
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
    return SetPair(hdc, x, y, &DcAttributes::viewportOrgX, &DcAttributes::viewportOrgY);
}

DWORD SetWindowExt(HDC hdc, int x, int y) {
    return SetExtents(hdc, x, y, &DcAttributes::windowExtX, &DcAttributes::windowExtY);
}

DWORD SetViewportExt(HDC hdc, int x, int y) {
    return SetExtents(hdc, x, y, &DcAttributes::viewportExtX, &DcAttributes::viewportExtY);
}

DWORD GetWindowOrg(HDC hdc) {
    return GetPair(hdc, &DcAttributes::windowOrgX, &DcAttributes::windowOrgY);
}

DWORD GetWindowExt(HDC hdc) {
    return GetPair(hdc, &DcAttributes::windowExtX, &DcAttributes::windowExtY);
}

DWORD GetViewportOrg(HDC hdc) {
    return GetPair(hdc, &DcAttributes::viewportOrgX, &DcAttributes::viewportOrgY);
}

DWORD GetViewportExt(HDC hdc) {
    return GetPair(hdc, &DcAttributes::viewportExtX, &DcAttributes::viewportExtY);
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        SurfacePoint p = ToSurface(*dc, points[i].x, points[i].y);
        points[i].x = static_cast<int16_t>(Clamp16(p.x - dc->originX));
        points[i].y = static_cast<int16_t>(Clamp16(p.y - dc->originY));
    }
    return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
    const DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    const DcAttributes& a = dc->a;
    for (int i = 0; i < count; ++i) {
        int64_t dx = int64_t{points[i].x} - a.viewportOrgX;
        int64_t dy = int64_t{points[i].y} - a.viewportOrgY;
        if (Scaled(a)) {
            dx = ScaleRound(dx, a.windowExtX, a.viewportExtX);
            dy = ScaleRound(dy, a.windowExtY, a.viewportExtY);
        }
        points[i].x = static_cast<int16_t>(Clamp16(dx + a.windowOrgX));
        points[i].y = static_cast<int16_t>(Clamp16(dy + a.windowOrgY));
    }
    return TRUE;
}
