// The tracker's resources: string table, menu, accelerators, the two satellite bitmaps, the
// icon and the map data, registered with the window layer at start.
#pragma once

#include "win/Types.h"

struct MenuTemplate;
struct AcceleratorTemplate;

// The name of the menu, icon and accelerator resources: the program's name.
constexpr const char* kProgramResourceName = "PELIK";

// String-table ids.
constexpr UINT IDS_APP_NAME = 1;
constexpr UINT IDS_TITLE = 2;
constexpr UINT IDS_NO_MEMORY = 3;
constexpr UINT IDS_BAD_FILE_NAME = 4;
constexpr UINT IDS_NOT_FOUND = 5;
constexpr UINT IDS_CREATE_ERROR = 6;
constexpr UINT IDS_TRACKING = 7;
constexpr UINT IDS_NO_MAP_MEMORY = 9;

// Registers every resource of the program with the window layer (again after the layer was
// started anew).
void RegisterProgramResources();

const MenuTemplate* ProgramMenu();
const AcceleratorTemplate* ProgramAccelerators();
