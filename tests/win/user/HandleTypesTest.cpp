// Handles of different kinds do not pass for each other: the checks here are made by the
// compiler, so a call that hands an HDC where an HWND is wanted fails to build rather than
// to run. The test at the end shows that a handle still travels as the 16-bit value it is.
#include <type_traits>

#include "LayerFixture.h"

namespace {

template <class... Kinds> struct KindList {};
using EveryKind = KindList<HWND, HDC, HGDIOBJ, HBITMAP, HBRUSH, HPEN, HFONT, HGLOBAL, HINSTANCE,
                           HMENU, HACCEL, HCURSOR, HICON, HRSRC>;

template <class T>
constexpr bool kDrawingObject = std::is_same_v<T, HBITMAP> || std::is_same_v<T, HBRUSH> ||
                                std::is_same_v<T, HPEN> || std::is_same_v<T, HFONT>;

// The one conversion between kinds that is allowed: a drawing object passes as an HGDIOBJ.
template <class From, class To>
constexpr bool kMayConvert = std::is_same_v<From, To> ||
                             (kDrawingObject<From> && std::is_same_v<To, HGDIOBJ>);

template <class From, class... To> constexpr bool ConvertsOnlyAsAllowed() {
    return ((std::is_convertible_v<From, To> == kMayConvert<From, To>)&&...);
}
template <class... Kinds> constexpr bool NoKindPassesForAnother(KindList<Kinds...>) {
    return (ConvertsOnlyAsAllowed<Kinds, Kinds...>() && ...);
}
static_assert(NoKindPassesForAnother(EveryKind{}));

// Every kind is still a 16-bit value, none a plain integer in disguise, and the literal 0 is
// "none" of each; a word becomes a handle only when asked.
template <class... Kinds> constexpr bool AreWordsMadeOnPurpose(KindList<Kinds...>) {
    return ((sizeof(Kinds) == 2 && std::is_convertible_v<Kinds, WORD> &&
             !std::is_convertible_v<WORD, Kinds> && !std::is_convertible_v<int, Kinds> &&
             std::is_constructible_v<Kinds, WORD> && Kinds(0) == 0) &&
            ...);
}
static_assert(AreWordsMadeOnPurpose(EveryKind{}));

// The layer's calls take their own kind only.
template <class H>
concept GetDcTakes = requires(H h) {
    GetDC(h);
};
static_assert(GetDcTakes<HWND> && !GetDcTakes<HDC> && !GetDcTakes<HMENU>);
template <class H>
concept SelectObjectTakes = requires(HDC dc, H h) {
    SelectObject(dc, h);
};
static_assert(SelectObjectTakes<HBITMAP> && SelectObjectTakes<HFONT> && SelectObjectTakes<HPEN>);
static_assert(!SelectObjectTakes<HWND> && !SelectObjectTakes<HDC> && !SelectObjectTakes<HGLOBAL>);
template <class H>
concept GlobalLockTakes = requires(H h) {
    GlobalLock(h);
};
static_assert(GlobalLockTakes<HGLOBAL> && !GlobalLockTakes<HINSTANCE> && !GlobalLockTakes<HWND>);
template <class H>
concept FillRectTakes = requires(HDC dc, const RECT* r, H h) {
    FillRect(dc, r, h);
};
static_assert(FillRectTakes<HBRUSH> && !FillRectTakes<HPEN> && !FillRectTakes<HGDIOBJ>);

// Handles of two kinds are not compared.
template <class A, class B>
concept Comparable = requires(A a, B b) {
    a == b;
};
static_assert(Comparable<HWND, HWND> && Comparable<HBITMAP, HGDIOBJ>);
static_assert(!Comparable<HWND, HDC> && !Comparable<HMENU, HWND> && !Comparable<HBRUSH, HPEN>);

// A procedure instance keeps the procedure's type, so it is handed on without a cast.
BOOL SampleDialogProcedure(HWND, UINT, WPARAM, LPARAM) {
    return TRUE;
}
static_assert(
    std::is_same_v<decltype(MakeProcInstance(SampleDialogProcedure, HINSTANCE{})), DLGPROC>);

} // namespace

using HandleTypes = LayerTest;

TEST_F(HandleTypes, HandlesTravelThroughWindowWordsAsTheirValue) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = 2;
    wc.lpszClassName = "HandleWords";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND window =
        CreateWindow("HandleWords", "", WS_OVERLAPPED, 0, 0, 50, 40, 0, 0, HINSTANCE(1), nullptr);
    ASSERT_NE(window, 0);
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    ASSERT_NE(bitmap, 0);
    SetWindowWord(window, 0, bitmap);
    EXPECT_EQ(HBITMAP(GetWindowWord(window, 0)), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    DestroyWindow(window);
    // The instance is called as the procedure it is.
    EXPECT_EQ(MakeProcInstance(SampleDialogProcedure, HINSTANCE(1))(0, 0, 0, 0), TRUE);
}
