// The window layer's basic types: handles, points, rectangles, messages and colours.
//
// The program is written against a small Windows 2.x-like interface, implemented by this
// layer (src/win). Handles are 16-bit integers indexing the layer's tables; 0 is "none", so a
// handle fits the 16-bit window words the program keeps. Points and rectangles hold signed
// 16-bit coordinates, the width of the program's map data, so polylines of that data can be
// handed to Polyline in place.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = unsigned;
using BOOL = int;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// The value of a handle of any kind, as the layer's tables index it.
using HANDLE = uint16_t;

// A handle names one object of one kind in the layer's tables. It stays a 16-bit value, so it
// fits a window word and reads as that value wherever a word is wanted (window words, message
// parameters, table indices); but one kind never turns into another by itself: an HDC handed
// where an HWND is wanted, or compared with one, does not compile. A handle is made from a
// word only on purpose (`HWND(wParam)`); the literal 0 is "none" of every kind. Drawing
// objects (bitmaps, brushes, pens, fonts) also pass as HGDIOBJ, the kind SelectObject,
// GetObject and DeleteObject take, and are got back from one only on purpose.
struct GdiObjectKind;
// Whether handles of `Kind` name drawing objects, which also pass as HGDIOBJ.
template <class Kind> inline constexpr bool kIsDrawingObject = false;

// `Object` is HGDIOBJ's kind and `Kind` a drawing object's: the one pair of kinds that convert.
template <class Object, class Kind>
concept GdiObjectOf = std::same_as<Object, GdiObjectKind> && kIsDrawingObject<Kind>;

template <class Kind> struct Handle {
    HANDLE value; // 0 is none; left undefined by default, as a plain word is

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) : value(0) {}
    template <std::integral Word>
    constexpr explicit Handle(Word word) : value(static_cast<HANDLE>(word)) {}
    template <GdiObjectOf<Kind> Object>
    constexpr explicit Handle(Handle<Object> object) : value(object.value) {}

    constexpr operator HANDLE() const { return value; }
    template <GdiObjectOf<Kind> Object> constexpr operator Handle<Object>() const {
        return Handle<Object>(value);
    }
};

// Handles of two kinds are not compared; a drawing object may be compared with an HGDIOBJ.
template <class A, class B>
concept DifferentKinds = !std::same_as<A, B> && !GdiObjectOf<A, B> && !GdiObjectOf<B, A>;
template <class A, class B>
requires DifferentKinds<A, B>
bool operator==(Handle<A>, Handle<B>) = delete;

struct WindowKind;
struct DeviceContextKind;
struct BitmapKind;
struct BrushKind;
struct PenKind;
struct FontKind;
struct GlobalBlockKind;
struct InstanceKind;
struct MenuKind;
struct AcceleratorKind;
struct CursorKind;
struct IconKind;
struct ResourceKind;
template <> inline constexpr bool kIsDrawingObject<BitmapKind> = true;
template <> inline constexpr bool kIsDrawingObject<BrushKind> = true;
template <> inline constexpr bool kIsDrawingObject<PenKind> = true;
template <> inline constexpr bool kIsDrawingObject<FontKind> = true;

using HWND = Handle<WindowKind>;
using HDC = Handle<DeviceContextKind>;
using HGDIOBJ = Handle<GdiObjectKind>;
using HBITMAP = Handle<BitmapKind>;
using HBRUSH = Handle<BrushKind>;
using HPEN = Handle<PenKind>;
using HFONT = Handle<FontKind>;
using HGLOBAL = Handle<GlobalBlockKind>;
using HINSTANCE = Handle<InstanceKind>;
using HMENU = Handle<MenuKind>;
using HACCEL = Handle<AcceleratorKind>;
using HCURSOR = Handle<CursorKind>;
using HICON = Handle<IconKind>;
using HRSRC = Handle<ResourceKind>;
static_assert(sizeof(HWND) == 2 && std::is_trivially_copyable_v<HWND>);

using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t; // 0x00BBGGRR

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

struct POINT {
    int16_t x;
    int16_t y;
};

struct SIZE {
    int16_t cx;
    int16_t cy;
};

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;  // exclusive
    int16_t bottom; // exclusive
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time; // ms on the layer's clock
    POINT pt;   // cursor position on the screen when the message was queued
};

// Metrics of a font, in pixels.
struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(DWORD v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(DWORD v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELONG(WORD lo, WORD hi) {
    return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi));
}
