// Control ids of the tracking dialog (5), shared by its template and TRACKDLG. OK (IDOK, 1)
// and End (IDCANCEL, 2) come from the window layer.
#pragma once

constexpr int IDC_TRACK_ELEVATION = 1280;     // edit: elevation, degrees
constexpr int IDC_TRACK_AZIMUTH = 1281;       // edit: azimuth, degrees
constexpr int IDC_TRACK_ELEVATION_BAR = 1282; // vertical scroll bar: elevation
constexpr int IDC_TRACK_AZIMUTH_BAR = 1283;   // horizontal scroll bar: azimuth
constexpr int IDC_TRACK_AZ_OFFSET = 1284;     // static: azimuth correction
constexpr int IDC_TRACK_EL_OFFSET = 1285;     // static: elevation correction
constexpr int IDC_TRACK_STATUS = 1286;        // static: the rotator's status, two lines
constexpr int IDC_TRACK_TILTED = 1287;        // check box "TILTED"
constexpr int IDC_TRACK_SET = 2080;           // static: the position commanded, to the tenth
constexpr int IDC_TRACK_IS = 2081;            // static: the position the rotator reports
constexpr int IDC_TRACK_FAULT = 2082;         // static: why the rotator does not follow
constexpr int IDC_TRACK_SUN = 2083;           // button: follow the Sun
constexpr int IDC_TRACK_MOON = 2084;          // button: follow the Moon
