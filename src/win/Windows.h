// The whole window system in one include, for the program's files.
#pragma once

#include "win/Types.h"

#if __has_include("win/Memory.h")
#include "win/Memory.h"
#endif
#if __has_include("win/Gdi.h")
#include "win/Gdi.h"
#endif
#include "win/Kernel.h"
#include "win/User.h"
#if __has_include("win/Dialogs.h")
#include "win/Dialogs.h"
#endif
#if __has_include("win/Menus.h")
#include "win/Menus.h"
#endif
#if __has_include("win/Files.h")
#include "win/Files.h"
#endif
