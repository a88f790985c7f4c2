// The desktop's scale and the window's fit (DesktopScale.h).
#include "win/backend/DesktopScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Picks a whole-number pixel scale from desktop settings, then makes a window fit the usable area
// at that scale. DesktopScale tries its sources in order, and a 0 from XftDpiOf or ScaleOfDpi
// means "no answer, try the next". FitWindow works separately on whatever scale it is given.
constexpr float kBaseDpi = 96.0f;

int ScaleOfDpi(float dpi, int maxScale) {
    // The negated test also catches NaN.
    if (!(dpi > 0) || !std::isfinite(dpi)) return 0;
    const float ratio = std::round(dpi / kBaseDpi);
    if (ratio < 1.0f) return 1;
    // Capped while still a float, since converting an out-of-range float to int is undefined. 144
    // dpi gives 1.5, which rounds to 2.
    return ratio >= static_cast<float>(maxScale) ? maxScale : static_cast<int>(ratio);
}

} // namespace

float XftDpiOf(const char* resources) {
    if (!resources) return 0;
    static constexpr char kName[] = "Xft.dpi:";
    for (const char* line = resources; *line;) {
        const char* end = std::strchr(line, '\n');
        if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
            char* after = nullptr;
            const float dpi = std::strtof(line + sizeof kName - 1, &after);
            // A malformed value doesn't end the search; a later line may still supply one.
            if (after != line + sizeof kName - 1 && dpi > 0 && std::isfinite(dpi)) return dpi;
        }
        if (!end) break;
        line = end + 1;
    }
    return 0;
}

int DesktopScale(const DesktopSettings& desktop, int maxScale) {
    if (desktop.gdkScale && *desktop.gdkScale) {
        char* end = nullptr;
        const long scale = std::strtol(desktop.gdkScale, &end, 10);
        // The whole string must be a number: "1.5" stops at ".5" and falls through to the dpi
        // sources.
        if (*end == '\0' && scale >= 1) return static_cast<int>(std::min<long>(scale, maxScale));
    }
    if (int scale = ScaleOfDpi(XftDpiOf(desktop.xResources), maxScale)) return scale;
    if (int scale = ScaleOfDpi(desktop.monitorDpi, maxScale)) return scale;
    return 1;
}

WindowFit FitWindow(int scale, int width, int height, int usableWidth, int usableHeight,
                    ScaleChoice choice) {
    scale = std::max(1, scale);
    if (usableWidth <= 0 || usableHeight <= 0) return WindowFit{scale, width, height};
    // A user's scale is kept and the window shrinks instead, to at least 1 x 1.
    if (choice == ScaleChoice::user)
        return WindowFit{scale, std::clamp(usableWidth / scale, 1, std::max(1, width)),
                         std::clamp(usableHeight / scale, 1, std::max(1, height))};
    // Otherwise the scale drops first: 640 x 480 at 3 in 1920 x 1000 is too tall (1440), so 2 is
    // used.
    for (; scale > 1; --scale)
        if (width * scale <= usableWidth && height * scale <= usableHeight)
            return WindowFit{scale, width, height};
    return WindowFit{1, std::min(width, usableWidth), std::min(height, usableHeight)};
}
