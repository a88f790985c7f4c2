// The tracker's command ids: the menu items, the bar commands and the key-only commands,
// shared by the menu and accelerator resources and the main window's command handler.
//
// The map, style and resolution ids are at the same time the values of the program state's
// display choices, so a choice and its menu item are one number.
#pragma once

#include <cstdint>

constexpr uint16_t IDM_LOAD_SATELLITES = 1;
constexpr uint16_t IDM_LOAD_QTH = 2;
constexpr uint16_t IDM_EXIT = 3;
constexpr uint16_t IDM_UPDATE_ELEMENTS = 4;
constexpr uint16_t IDM_ABOUT = 15;
constexpr uint16_t IDM_SELECT = 17;
constexpr uint16_t IDM_SAVE_DEFAULT = 19;

constexpr uint16_t IDM_WORLD = 257;
constexpr uint16_t IDM_EUROPE = 258;
constexpr uint16_t IDM_NAMERICA = 259;
constexpr uint16_t IDM_USA = 260;
constexpr uint16_t IDM_SIMPLE = 272;
constexpr uint16_t IDM_FILLED = 273;
constexpr uint16_t IDM_LORES = 288;
constexpr uint16_t IDM_MEDRES = 289;
constexpr uint16_t IDM_NIGHT = 290;
constexpr uint16_t IDM_FOOTPRINTS = 291;

constexpr uint16_t IDM_STEP_OPTIONS = 513;
constexpr uint16_t IDM_CLOCK = 514;
constexpr uint16_t IDM_RANGE_CIRCLE = 515;
constexpr uint16_t IDM_NEW_QTH = 516;
constexpr uint16_t IDM_ORBIT = 517;
constexpr uint16_t IDM_RECEIVE_FREQUENCY = 518;
constexpr uint16_t IDM_PASSES = 519;
constexpr uint16_t IDM_RADIO_TUNING = 520;
constexpr uint16_t IDM_SKY_VIEW = 521;

constexpr uint16_t IDM_STEP = 769;
constexpr uint16_t IDM_STOP = 1025;
constexpr uint16_t IDM_TRACK = 1281;

constexpr uint16_t IDM_NEXT_SAT = 4096;  // Tab
constexpr uint16_t IDM_TRACK_KEY = 4097; // Ctrl+T

// Positions of the popups on the menu bar that the running state grays.
constexpr int kFirstPopupPosition = 0;
constexpr int kLastPopupPosition = 3;
