/*
 * Keeps one program-wide switch, off until set; queries return its latest setting.
 */
#include "win/gdi/PlainPaths.h"

namespace {
bool plain = false;
}

void UsePlainPaths(bool on) {
    plain = on;
}

bool PlainPaths() {
    return plain;
}
