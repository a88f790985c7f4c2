// ELCONV: converts the NASA two-line element sets of nasa.dat into the tracker's element
// file kepler.dat, both in the working directory. No arguments besides --help and --version
// (any other is refused with status 2); messages go to standard output, the names of sets that were
// skipped to standard error. Exit status: 0 when every set was written, 1 when a set was skipped
// for a field that is no number, 255 after a message that ends the run. kepler.dat is replaced when
// the run ends and holds the sets written before the run stopped; a run that cannot read nasa.dat,
// cannot write, or converts no set leaves it as it was (status 255).
#include <cstdio>
#include <cstring>

#include "elconv/Converter.h"
#include "elconv/ConverterFiles.h"
#include "model/DataFile.h"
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
    const OpenedFile in("nasa.dat");
    if (!in) {
        std::printf("\"nasa.dat\" not found\n");
        return kConvertFailed;
    }
    ConverterOutput out;
    if (!StartConverterOutput("kepler.dat", in.get(), &out)) {
        std::printf("Can't write \"kepler.dat\"\n");
        return kConvertFailed;
    }
    ConversionCount count;
    int status = ConvertElements(in.get(), out.file, stdout, stderr, &count);
    // A write that fails has lost sets: the old file stays, and that is no success.
    const bool writeFailed = std::ferror(out.file) != 0;
    if (count.written == 0 && !writeFailed) {
        // Nothing better than the old file: an empty nasa.dat, a web page saved in its place
        // or a run stopped at its first set would otherwise leave an empty kepler.dat.
        FinishConverterOutput(&out, false);
        std::fprintf(
            stderr,
            count.sets == 0
                ? "elconv: \"nasa.dat\" holds no element set; \"kepler.dat\" left as it was\n"
                : "elconv: no set of \"nasa.dat\" converted; \"kepler.dat\" left as it was\n");
        return kConvertFailed;
    }
    if (!FinishConverterOutput(&out, !writeFailed) && !writeFailed) {
        std::printf("Can't write \"kepler.dat\"\n");
        status = kConvertFailed;
    }
    return status;
}
