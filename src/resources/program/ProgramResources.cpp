// Registration of the tracker's resources with the window layer, under the names the
// program looks them up by.
#include "resources/program/ProgramResources.h"

#include <cstdint>

#include "resources/program/MonoBits.h"
#include "resources/program/SatBitmaps.h"
#include "win/Kernel.h"
#include "win/Menus.h"

#if PELIK_HAVE_MAPDATA
#include "resources/mapdata/MapData.h"
#endif

// These are defined in other source files and declared by hand here, so a change to their
// parameters has to be repeated in this list or the program will not link.
void RegisterProgramStrings();
void RegisterProgramIcon();
void RegisterDialogTemplates();
void RegisterTrackDialogTemplate();
void RegisterPassesDialogTemplate();

namespace {

constexpr const char* kMapDataType = "MAPDATA";
constexpr int kSatBitmapBytes = MonoRowBytes(kSatBitmapWidth) * kSatBitmapHeight;

// The buffers are static so that the registered pointers outlive this call.
void RegisterSatBitmaps() {
    static uint8_t visible[kSatBitmapBytes];
    static uint8_t notVisible[kSatBitmapBytes];
    PackMonoRows(SatVisibleRows(), kSatBitmapWidth, kSatBitmapHeight, visible);
    PackMonoRows(SatNotVisibleRows(), kSatBitmapWidth, kSatBitmapHeight, notVisible);
    RegisterBitmapResource("SatVisible", kSatBitmapWidth, kSatBitmapHeight, visible);
    RegisterBitmapResource("SatNotVisible", kSatBitmapWidth, kSatBitmapHeight, notVisible);
}

// When PELIK_HAVE_MAPDATA is 0 or undefined the body is empty, and no "MAPDATA" resource is
// registered from here.
void RegisterMapData() {
#if PELIK_HAVE_MAPDATA
    int count = 0;
    const auto* assets = MapDataAssets(&count);
    for (int i = 0; i < count; ++i)
        RegisterCustomResource(assets[i].name, kMapDataType, assets[i].data,
                               static_cast<DWORD>(assets[i].size));
#endif
}

} // namespace

// Has to run before the program looks up any of these resources. Menu, accelerators and icon share
// the name kProgramResourceName and are told apart by their type.
void RegisterProgramResources() {
    RegisterProgramStrings();
    RegisterTemplateResource(RT_MENU, kProgramResourceName, ProgramMenu());
    RegisterTemplateResource(RT_ACCELERATOR, kProgramResourceName, ProgramAccelerators());
    RegisterSatBitmaps();
    RegisterProgramIcon();
    RegisterDialogTemplates();
    RegisterTrackDialogTemplate();
    RegisterPassesDialogTemplate();
    RegisterMapData();
}
