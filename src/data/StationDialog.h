// The station dialog (SETQTH): the station's name and coordinates by hand, or its longitude and
// latitude from a Maidenhead locator, and, when asked, kept in the station file for the next
// start. The dialog procedure is declared with the others in state/DialogSeams.h.
#pragma once
