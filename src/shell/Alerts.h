// Alerts before AOS and at LOS for the selected satellite, or for every shown one: the user's
// alert command and a desktop notification. Only a clock that follows real time alerts; a
// simulation previews passes that are not happening and never does.
//
// The profile's keys, in the program's section: AlertMinutes (minutes before AOS, 0 or absent:
// none), AlertCommand (a program run with the satellite's name, the AOS time as
// "YYYY-MM-DDTHH:MM:SSZ" and the highest elevation in degrees), AlertAtLos (1: the same at
// LOS, the program then given the LOS time and a fourth argument "LOS").
#pragma once

// Looks at the watched passes at the program clock's time; called after every update of the
// satellites.
void CheckAlerts();

// Whether every shown satellite alerts, not the selected one alone: the Passes window's check
// box, kept while the program runs.
void SetAlertForAllShown(bool on);
bool AlertForAllShown();

// The longest time before AOS an alert can be asked for, min: a day.
constexpr int kMaxAlertMinutes = 1440;
