// SIGTERM, SIGINT and SIGHUP close the program as closing its window does.
//
// The handler does only what is safe in a handler: it notes the signal, writes a byte to a
// pipe that the backend's wait watches (so an idle loop wakes at once), and gives the three
// signals back their default action, so that a second one during the close ends the process
// at once. The loop takes the note at its next look for messages and turns it into the host
// window's close.
#pragma once

// Installs the handlers (the layer's start, RunWinMain, does, before the backend starts).
void InstallCloseSignals();
// The pipe's read end for a backend's wait to watch; -1 before InstallCloseSignals.
int CloseSignalFd();
// Whether a close signal came since the last call; empties the pipe.
bool TakeCloseSignal();
