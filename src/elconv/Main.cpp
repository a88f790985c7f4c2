// ELCONV: converts the NASA two-line element sets of nasa.dat into the tracker's element
// file kepler.dat, both in the working directory. It takes no arguments besides --help and
// --version; the conversion's messages go to standard output; the exit status is 255 after
// such a message, 0 when every set was written and 2 for an argument it does not know.
#include <cstdio>
#include <cstring>

#include "elconv/Converter.h"
#include "version/Version.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: elconv [--help] [--version]\n"
    "\n"
    "Converts the NASA two-line element sets of nasa.dat in the working directory into the\n"
    "tracker's element file kepler.dat there (copy or rename it to pelik.sat, or open it from\n"
    "the tracker's File menu). Each set written is named on standard output.\n"
    "\n"
    "  --help       print this text\n"
    "  --version    print the version\n";

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::puts("elconv " PELIK_VERSION);
            return 0;
        }
        // A file name given here would be ignored: say so rather than convert nasa.dat.
        std::fprintf(stderr, "elconv: unexpected argument '%s'\n\n%s", argv[1], kUsage);
        return kUsageError;
    }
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
