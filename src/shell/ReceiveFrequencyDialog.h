// The receive-frequency dialog: the reading of an own frequency as typed. The dialog's state
// (app.receiveChoice, app.ownFrequency) is kept in the program state for the life of the program,
// so that the dialog opens as it was left.
#pragma once

// Reads an own frequency as typed: MHz, with up to three decimals after a ".", above 0 and at
// most 32767, blanks around it allowed. Returns false for anything else.
bool ReadOwnFrequency(const char* text, double* mhz);
