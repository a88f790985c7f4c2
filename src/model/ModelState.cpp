// The model's program-wide variables put back as the program starts.
#include "model/ModelState.h"

#include "model/Observer.h"
#include "model/SatModel.h"
#include "model/TimeBase.h"

void ResetModelState() {
    programClock = ProgramClock{};
    satModel = SatModel{};
    station = Station{};
    receiveFrequency = kDefaultReceiveFrequency;
    SetStation(nullptr);
    SetCurrentTimeSource(nullptr);
}
