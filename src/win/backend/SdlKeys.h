// SDL key codes and modifier states as the layer's virtual keys and MK_ flags.
#pragma once

#include <SDL2/SDL.h>

#include "win/Types.h"

int VirtualKeyOf(SDL_Keycode key); // 0 for keys the layer has no code for
WPARAM ModifiersOf(Uint16 sdlModifiers);
