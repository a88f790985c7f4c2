// The line buffer of pelik-calc: its numbers are printf's "%.17g" to the character, and lines
// reach the output whole and in order however the buffer is cut into writes.
#include "calc/LineBuffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

std::string Printed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Formatted(double value) {
    char text[kDoubleTextSize];
    return std::string(text, FormatDouble(value, text));
}

TEST(LineBuffer, DoublesAsPrintfPrintsThem) {
    const double limits = std::numeric_limits<double>::max();
    const double rows[] = {0.0, -0.0, 0.1, 1.0 / 3, -2.5e-05, 1e16, 1e17, 123456789012345678.0,
                           1e-4, 9.9999999999999995e-05, 7100.5, 1797800000.25, limits,
                           -limits, std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(), INFINITY, -INFINITY, NAN, -NAN};
    for (double value : rows)
        EXPECT_EQ(Formatted(value), Printed(value)) << Printed(value);
    // Bit patterns from the whole range of doubles, and values of the sizes printed most.
    uint64_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const double any = std::bit_cast<double>(seed);
        ASSERT_EQ(Formatted(any), Printed(any)) << Printed(any);
        const double usual = std::ldexp(static_cast<double>(seed >> 11), -40) - 4000;
        ASSERT_EQ(Formatted(usual), Printed(usual)) << Printed(usual);
    }
}

TEST(LineBuffer, LinesArriveWholeAcrossManyWrites) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::string expected;
    {
        LineBuffer line(out, 100); // written out every few lines
        const char name[8] = {'N', 'O', ' ', 'N', 'U', 'L', 'X', 'Y'};
        for (int i = 0; i < 1000; ++i) {
            line.Integer(-i);
            line.Tab();
            line.Text(name, 6); // a name that fills its field to the last character
            line.Tab();
            line.Text("sgp4");
            line.Tab();
            line.Double(i / 8.0);
            ASSERT_TRUE(line.EndLine());
            expected += std::to_string(-i) + "\tNO NUL\tsgp4\t" + Printed(i / 8.0) + "\n";
        }
        ASSERT_TRUE(line.Flush());
    }
    std::string written(expected.size() + 1, '\0');
    std::rewind(out);
    written.resize(std::fread(written.data(), 1, written.size(), out));
    std::fclose(out);
    EXPECT_EQ(written, expected);
}

} // namespace
