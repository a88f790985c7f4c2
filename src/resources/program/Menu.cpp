// The tracker's menu bar: four popups and three commands on the bar itself.
#include "resources/program/ProgramResources.h"

#include "resources/program/CommandIds.h"
#include "win/Menus.h"

namespace {

// Builds the menu bar as constant data: the item arrays of the popups come first, kMenuBar refers
// to them beside the plain commands, and ProgramMenu hands out the finished template. The text
// after a tab, such as "^Q", only shows a key; the key works through the table in
// Accelerators.cpp, where Ctrl+Q is character code 17. A changed shortcut therefore has to be
// changed in both places.
constexpr MenuItemTemplate kFileItems[] = {
    MenuItem(IDM_LOAD_SATELLITES, "&Load satellites ..."),
    MenuItem(IDM_UPDATE_ELEMENTS, "&Update elements"),
    MenuItem(IDM_LOAD_QTH, "Load new &QTH ..."),
    MenuSeparator(),
    MenuItem(IDM_ABOUT, "A&bout PELIK ..."),
    MenuSeparator(),
    MenuItem(IDM_EXIT, "E&xit\t^Q"),
};

constexpr MenuItemTemplate kSatelliteItems[] = {
    MenuItem(IDM_SELECT, "&Select ...\t^Z"),
    MenuSeparator(),
    MenuItem(IDM_SAVE_DEFAULT, "S&ave as default set"),
};

// The check marks are put on by the main window once the profile's map choice is known.
constexpr MenuItemTemplate kMapItems[] = {
    MenuItem(IDM_WORLD, "&World\t^W"),
    MenuItem(IDM_EUROPE, "&Europe\t^E"),
    MenuItem(IDM_NAMERICA, "&North America\t^N"),
    MenuItem(IDM_USA, "&U.S.A.\t^U"),
    MenuSeparator(),
    MenuItem(IDM_SIMPLE, "&Simple"),
    MenuItem(IDM_FILLED, "&Filled"),
    MenuSeparator(),
    MenuItem(IDM_LORES, "&Lo-res"),
    MenuItem(IDM_MEDRES, "&Med-res"),
    MenuSeparator(),
    MenuItem(IDM_NIGHT, "Day and &night"),
    MenuItem(IDM_FOOTPRINTS, "&Footprints"),
};

constexpr MenuItemTemplate kOptionItems[] = {
    MenuItem(IDM_STEP_OPTIONS, "&Step...\t^S"),
    MenuItem(IDM_NEW_QTH, "&New QTH..."),
    MenuItem(IDM_RECEIVE_FREQUENCY, "Rec.&Freq...\t^F"),
    MenuItem(IDM_CLOCK, "&Clock\t^L"),
    MenuItem(IDM_PASSES, "&Passes...\t^P"),
    MenuItem(IDM_SKY_VIEW, "&Sky view\t^K"),
    MenuSeparator(),
    MenuItem(IDM_RANGE_CIRCLE, "&Range Circle\t^R"),
    MenuItem(IDM_RADIO_TUNING, "Ra&dio tuning\t^D"),
    MenuSeparator(),
    MenuItem(IDM_ORBIT, "&Orbit!\t^O"),
};

// The popups must stay first, at positions 0 to 3: kFirstPopupPosition and kLastPopupPosition in
// CommandIds.h name that range for graying. An item put before "&Options" would push it to
// position 4, outside the range.
constexpr MenuItemTemplate kMenuBar[] = {
    MenuPopup("&File", kFileItems), MenuPopup("&Satellites", kSatelliteItems),
    MenuPopup("&Map", kMapItems),   MenuPopup("&Options", kOptionItems),
    MenuItem(IDM_STEP, "St&ep!"),   MenuItem(IDM_STOP, "Sto&p!", MF_GRAYED),
    MenuItem(IDM_TRACK, "&Track!"),
};

constexpr MenuTemplate kMenu = MenuBarOf(kMenuBar);

} // namespace

// The template is static constant data, so the pointer stays valid for the whole program.
const MenuTemplate* ProgramMenu() {
    return &kMenu;
}
