// The tracker's accelerator table: Ctrl+letter as character codes, Tab as a virtual key.
#include "resources/program/ProgramResources.h"

#include "resources/program/CommandIds.h"
#include "win/Menus.h"
#include "win/User.h"

namespace {

constexpr ACCEL kAccelerators[] = {
    {0, 23, IDM_WORLD},               // Ctrl+W
    {0, 5, IDM_EUROPE},               // Ctrl+E
    {0, 14, IDM_NAMERICA},            // Ctrl+N
    {0, 21, IDM_USA},                 // Ctrl+U
    {0, 19, IDM_STEP_OPTIONS},        // Ctrl+S
    {0, 6, IDM_RECEIVE_FREQUENCY},    // Ctrl+F
    {0, 18, IDM_RANGE_CIRCLE},        // Ctrl+R
    {0, 4, IDM_RADIO_TUNING},         // Ctrl+D
    {0, 15, IDM_ORBIT},               // Ctrl+O
    {FVIRTKEY, VK_TAB, IDM_NEXT_SAT}, // Tab
    {0, 20, IDM_TRACK_KEY},           // Ctrl+T
    {0, 26, IDM_SELECT},              // Ctrl+Z
    {0, 16, IDM_PASSES},              // Ctrl+P
    {0, 12, IDM_CLOCK},               // Ctrl+L
    {0, 11, IDM_SKY_VIEW},            // Ctrl+K
    {0, 17, IDM_EXIT},                // Ctrl+Q
};

constexpr AcceleratorTemplate kTable = AcceleratorsOf(kAccelerators);

} // namespace

const AcceleratorTemplate* ProgramAccelerators() {
    return &kTable;
}
