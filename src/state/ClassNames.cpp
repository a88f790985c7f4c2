/*
 * Builds window class names from app.appName as currently loaded.
 */
#include "state/ClassNames.h"

#include <cstdio>

void MakeClassName(char* destination, const char* suffix) {
    // Longer results are cut: 49 characters plus 8 just fit.
    std::snprintf(destination, kClassNameSize, "%s%s", app.appName, suffix);
}
