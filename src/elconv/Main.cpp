// ELCONV: converts the NASA two-line element sets of nasa.dat into the tracker's element
// file kepler.dat, both in the working directory. No arguments; messages go to standard
// output; the exit status is 255 after a message and 0 when every set was written.
#include <cstdio>

#include "elconv/Converter.h"

int main() {
    std::FILE* in = std::fopen("nasa.dat", "r");
    if (in == nullptr) {
        std::printf("\"nasa.dat\" not found\n");
        return kConvertFailed;
    }
    // Binary mode: the element file's CR LF line ends are written as they stand.
    std::FILE* out = std::fopen("kepler.dat", "wb");
    if (out == nullptr) {
        std::printf("Can't write \"kepler.dat\"\n");
        std::fclose(in);
        return kConvertFailed;
    }
    int status = ConvertElements(in, out, stdout);
    std::fclose(in);
    // A close that fails has lost the last sets: that is no success.
    if (std::fclose(out) != 0 && status == 0) {
        std::printf("Can't write \"kepler.dat\"\n");
        status = kConvertFailed;
    }
    return status;
}
