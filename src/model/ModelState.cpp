// The model's program-wide variables put back as the program starts.
#include "model/ModelState.h"

#include "model/Observer.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"

// Each record is assigned a value-initialised one, whose padding is zero as well, so that a
// reset record is the same to the byte whatever it held before.
void ResetModelState() {
    programClock = ProgramClock();
    station = Station();
    receiveFrequency = kDefaultReceiveFrequency;
    SetStation(nullptr);
    SetCurrentTimeSource(nullptr);
    ClearCatalogue();
}
