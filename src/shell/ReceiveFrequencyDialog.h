// The receive-frequency dialog's state, kept for the life of the program so that the dialog
// opens as it was left.
#pragma once

#include <cstdint>

// Id of the radio button that carries the check mark; 1537 (2 m) at start.
extern int16_t receiveChoice;
// The last own frequency accepted, whole MHz; 1269 at start.
extern int16_t ownFrequency;

constexpr int16_t kStartReceiveChoice = 1537;
constexpr int16_t kStartOwnFrequency = 1269;
