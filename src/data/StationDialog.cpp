// The station dialog (SETQTH, dialog 3): the station's name and coordinates by hand. The
// "Timezone:" field of the template is shown only; the station has no time zone.
#include "data/StationDialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/Observer.h"
#include "resources/program/DialogIds.h"
#include "state/DialogSeams.h"
#include "win/Windows.h"

namespace {

constexpr int kLongitudeDigits = 5;
constexpr int kLatitudeDigits = 4;
constexpr int kHeightDigits = 6;
constexpr int kNumberFieldSize = 10;     // a coordinate read back, the NUL included
constexpr int kShownNumberSize = 32;     // room for any formatted coordinate
constexpr int kLowestFixedExponent = -1; // 0.1 and above are shown in fixed point

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops the zeros after the decimal point of a fixed-point text, keeping the point, and adds
// the point when there is none.
void KeepPointDropZeros(char* text, int size) {
    char* point = std::strchr(text, '.');
    if (point == nullptr) {
        const std::size_t length = std::strlen(text);
        if (length + 1 < static_cast<std::size_t>(size)) {
            text[length] = '.';
            text[length + 1] = '\0';
        }
        return;
    }
    char* end = point + std::strlen(point);
    while (end > point + 1 && end[-1] == '0')
        --end;
    *end = '\0';
}

// The exponent form: the mantissa's trailing zeros dropped, its point kept.
void FormatExponent(double value, int digits, char* buffer, int size) {
    char text[kShownNumberSize];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    char* exponent = std::strchr(text, 'e');
    if (exponent == nullptr) { // inf or nan
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text);
        return;
    }
    char mantissa[kShownNumberSize];
    std::snprintf(mantissa, sizeof mantissa, "%.*s", static_cast<int>(exponent - text), text);
    KeepPointDropZeros(mantissa, sizeof mantissa);
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s%s", mantissa, exponent);
}

void ShowNumber(HWND dialog, int id, double value, int digits) {
    char text[kShownNumberSize];
    FormatSignificant(value, digits, text, sizeof text);
    SetDlgItemText(dialog, id, text);
}

double ReadNumber(HWND dialog, int id) {
    char text[kNumberFieldSize];
    GetDlgItemText(dialog, id, text, kNumberFieldSize);
    return ReadDecimal(text);
}

BOOL FillStationFields(HWND dialog) {
    SetDlgItemText(dialog, IDC_STATION_NAME, station.name);
    ShowNumber(dialog, IDC_STATION_LONGITUDE, station.longitude, kLongitudeDigits);
    ShowNumber(dialog, IDC_STATION_LATITUDE, station.latitude, kLatitudeDigits);
    ShowNumber(dialog, IDC_STATION_HEIGHT, station.height, kHeightDigits);
    return TRUE;
}

// The name field is read with room for 19 characters, the NUL included: a typed name keeps
// its first 18.
void TakeStationFields(HWND dialog) {
    GetDlgItemText(dialog, IDC_STATION_NAME, station.name, kSatNameSize - 1);
    station.longitude = ReadNumber(dialog, IDC_STATION_LONGITUDE);
    station.latitude = ReadNumber(dialog, IDC_STATION_LATITUDE);
    station.height = ReadNumber(dialog, IDC_STATION_HEIGHT);
    SetStation(&station);
}

BOOL StationCommand(HWND dialog, WPARAM id) {
    switch (id) {
    case IDOK:
        TakeStationFields(dialog);
        EndDialog(dialog, 1);
        break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    default: break;
    }
    return TRUE;
}

} // namespace

void FormatSignificant(double value, int digits, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return;
    if (digits < 1) digits = 1;
    if (value == 0) {
        std::snprintf(buffer, static_cast<std::size_t>(size), "0.");
        return;
    }
    if (!std::isfinite(value)) {
        FormatExponent(value, digits, buffer, size);
        return;
    }
    // The exponent after rounding to the digits, as the exponent form would show it.
    char rounded[kShownNumberSize];
    std::snprintf(rounded, sizeof rounded, "%.*e", digits - 1, value);
    const int exponent = std::atoi(std::strchr(rounded, 'e') + 1);
    if (exponent < kLowestFixedExponent || exponent >= digits) {
        FormatExponent(value, digits, buffer, size);
        return;
    }
    std::snprintf(buffer, static_cast<std::size_t>(size), "%.*f", digits - 1 - exponent, value);
    KeepPointDropZeros(buffer, size);
}

double ReadDecimal(const char* text) {
    if (text == nullptr) return 0;
    const char* at = text;
    while (*at == ' ' || *at == '\t')
        ++at;
    const char* start = at;
    if (*at == '+' || *at == '-') ++at;
    const char* integerPart = at;
    while (IsDigit(*at))
        ++at;
    bool digits = at != integerPart;
    if (*at == '.') {
        const char* fraction = ++at;
        while (IsDigit(*at))
            ++at;
        digits = digits || at != fraction;
    }
    if (!digits) return 0;
    if (*at == 'e' || *at == 'E') {
        const char* exponent = at + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        if (IsDigit(*exponent)) {
            while (IsDigit(*exponent))
                ++exponent;
            at = exponent;
        }
    }
    // Only the accepted characters go to strtod, which then reads no inf, nan or hex form.
    const std::string number(start, at);
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

BOOL SETQTH(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return FillStationFields(dialog);
    case WM_COMMAND: return StationCommand(dialog, wParam);
    default: return FALSE;
    }
}
