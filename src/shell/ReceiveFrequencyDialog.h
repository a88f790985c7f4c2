// The receive-frequency dialog's state, kept for the life of the program so that the dialog
// opens as it was left.
#pragma once

#include <cstdint>

// Id of the radio button that carries the check mark; 1537 (2 m) at start.
extern int16_t receiveChoice;
// The last own frequency accepted, MHz with at most three decimals; 1269 at start.
extern double ownFrequency;

constexpr int16_t kStartReceiveChoice = 1537;
constexpr double kStartOwnFrequency = 1269;

// Reads an own frequency as typed: MHz, with up to three decimals after a ".", above 0 and at
// most 32767, blanks around it allowed. Returns false for anything else.
bool ReadOwnFrequency(const char* text, double* mhz);
