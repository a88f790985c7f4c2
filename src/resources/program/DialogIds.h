// Numbers and control ids of the tracker's dialogs, shared by the dialog templates and the
// dialog procedures. OK (IDOK, 1) and Cancel (IDCANCEL, 2) come from the window layer.
#pragma once

// Dialog numbers of the program's templates.
constexpr int kAboutDialog = 1;
constexpr int kStepDialog = 2;
constexpr int kStationDialog = 3;
constexpr int kFileOpenDialog = 4;
constexpr int kTrackDialog = 5;
constexpr int kReceiveFrequencyDialog = 6;
constexpr int kSelectDialog = 7;

// Station dialog (3).
constexpr int IDC_ABOUT_FOLDER = 767; // static: where the files are read
constexpr int IDC_STATION_NAME = 768;
constexpr int IDC_STATION_LONGITUDE = 769;
constexpr int IDC_STATION_LATITUDE = 770;
constexpr int IDC_STATION_HEIGHT = 771;
constexpr int IDC_STATION_LOCATOR = 772;
constexpr int IDC_STATION_KEEP = 773;
constexpr int IDC_STATION_TIMEZONE_LABEL = 774;
constexpr int IDC_STATION_TIMEZONE = 775;
constexpr int IDC_STATION_TIMEZONE_UNIT = 776;

// Step and time dialog (2).
constexpr int IDC_STEP_MINUTES = 512;
constexpr int IDC_STEP_SECONDS = 513;
constexpr int IDC_REAL_TIME = 514;
constexpr int IDC_AUTOMATIC = 515;
constexpr int IDC_DAY = 516;
constexpr int IDC_MONTH = 517;
constexpr int IDC_YEAR = 518;
constexpr int IDC_HOUR = 519;
constexpr int IDC_MINUTE = 520;
constexpr int IDC_SECOND = 521;

// Receive-frequency dialog (6).
constexpr int IDC_BAND_10M = 1536;
constexpr int IDC_BAND_2M = 1537;
constexpr int IDC_BAND_70CM = 1538;
constexpr int IDC_OWN_BAND = 1550;
constexpr int IDC_OWN_FREQUENCY = 1551;

// File open dialog (4).
constexpr int IDC_FILE_NAME = 1024;
constexpr int IDC_FILE_LIST = 1025;
constexpr int IDC_FILE_DIRECTORY = 1026;
constexpr int IDC_FILE_LABEL = 1027;
constexpr int IDC_FILE_ALL = 1028; // the check box that lists every file

// Satellite selection dialog (7).
constexpr int IDC_SAT_LIST = 1025;
constexpr int IDC_SAT_FILTER = 1026; // the edit above the list: part of a name or number
constexpr int IDC_SAT_COUNT = 1027;  // below the list: how many it lists of those loaded
constexpr int IDC_SELECT_ALL = 1793;
constexpr int IDC_CLEAR_ALL = 1794;

// A control the program does not address.
constexpr int IDC_NONE = -1;
