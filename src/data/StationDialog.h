// The station dialog's number conversions: the fields are shown as the C library's gcvt shows a
// number and read back as atof reads one.
#pragma once

// Writes `value` with `digits` significant digits into `buffer` (room for `size` characters,
// the NUL included): fixed-point with the decimals the digits leave after the integer part,
// trailing zeros dropped but the point kept ("24." for 24, "0." for 0, "45.25"); in exponent
// form ("1.5e-05") when a non-zero value is below 0.1 in magnitude or has more integer
// digits than `digits`.
void FormatSignificant(double value, int digits, char* buffer, int size);

// The longest decimal number at the start of `text` after blanks and tabs (an optional
// sign, digits with an optional point, an optional exponent); 0 when there is none. A number
// too large for a double also reads as 0.
double ReadDecimal(const char* text);
