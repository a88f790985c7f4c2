// The system colours, black and white to go with the program's monochrome map and icons:
// white windows and menus with black text, black active captions with white text, gray only
// where a third tone is needed.
#include "win/Gdi.h"

#include <array>
#include <cstddef>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kGray = RGB(128, 128, 128);

constexpr std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> kSysColours = {
    kLightGray, // COLOR_SCROLLBAR
    kLightGray, // COLOR_BACKGROUND
    kBlack,     // COLOR_ACTIVECAPTION
    kWhite,     // COLOR_INACTIVECAPTION
    kWhite,     // COLOR_MENU
    kWhite,     // COLOR_WINDOW
    kBlack,     // COLOR_WINDOWFRAME
    kBlack,     // COLOR_MENUTEXT
    kBlack,     // COLOR_WINDOWTEXT
    kWhite,     // COLOR_CAPTIONTEXT
    kWhite,     // COLOR_ACTIVEBORDER
    kWhite,     // COLOR_INACTIVEBORDER
    kWhite,     // COLOR_APPWORKSPACE
    kBlack,     // COLOR_HIGHLIGHT
    kWhite,     // COLOR_HIGHLIGHTTEXT
    kWhite,     // COLOR_BTNFACE
    kGray,      // COLOR_BTNSHADOW
    kGray,      // COLOR_GRAYTEXT
    kBlack,     // COLOR_BTNTEXT
    kBlack,     // COLOR_INACTIVECAPTIONTEXT
    kWhite,     // COLOR_BTNHIGHLIGHT
};

} // namespace

DWORD GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSysColours.size())) return 0;
    return kSysColours[static_cast<size_t>(index)];
}
