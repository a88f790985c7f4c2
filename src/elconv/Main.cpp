// ELCONV: converts the NASA two-line element sets of nasa.dat into the tracker's element
// file kepler.dat, both in the working directory. No arguments besides --help and --version
// (any other is refused with status 2); messages go to standard output, the names of sets that were
// skipped to standard error. Exit status: 0 when every set was written, 1 when a set was skipped
// for a field that is no number or when standard output could not be written, 255 after a message
// that ends the run. kepler.dat is replaced when the run ends and holds the sets written before
// the run stopped; a run that cannot read nasa.dat, cannot write, or converts no set leaves it as
// it was (status 255).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "elconv/CheckedOutput.h"
#include "elconv/Converter.h"
#include "elconv/ConverterFiles.h"
#include "model/DataFile.h"
#include "version/Version.h"

namespace {

constexpr int kUsageError = 2;
// Exit status when standard output lost what was printed on it.
constexpr int kWriteError = 1;

constexpr const char* kUsage =
    "usage: elconv [--help] [--version]\n"
    "\n"
    "Converts the NASA two-line element sets of nasa.dat in the working directory into the\n"
    "tracker's element file kepler.dat there (copy or rename it to pelik.sat, or open it from\n"
    "the tracker's File menu). Each set written is named on standard output.\n"
    "\n"
    "  --help       print this text\n"
    "  --version    print the version\n";

// The conversion of nasa.dat into kepler.dat, its messages on `out`.
int Convert(std::FILE* out) {
    const OpenedFile in("nasa.dat");
    if (!in) {
        std::fprintf(out, "\"nasa.dat\" not found\n");
        return kConvertFailed;
    }
    ConverterOutput kepler;
    if (!StartConverterOutput("kepler.dat", in.get(), &kepler)) {
        std::fprintf(out, "Can't write \"kepler.dat\"\n");
        return kConvertFailed;
    }
    ConversionCount count;
    int status = ConvertElements(in.get(), kepler.file, out, stderr, &count);
    // A write that fails has lost sets: the old file stays, and that is no success.
    const bool writeFailed = std::ferror(kepler.file) != 0;
    if (count.written == 0 && !writeFailed) {
        // Nothing better than the old file: an empty nasa.dat, a web page saved in its place
        // or a run stopped at its first set would otherwise leave an empty kepler.dat.
        FinishConverterOutput(&kepler, false);
        std::fprintf(stderr, count.sets == 0 ? "elconv: \"nasa.dat\" holds no element set; "
                                               "\"kepler.dat\" left as it was\n"
                                             : "elconv: no set of \"nasa.dat\" converted; "
                                               "\"kepler.dat\" left as it was\n");
        return kConvertFailed;
    }
    if (!FinishConverterOutput(&kepler, !writeFailed) && !writeFailed) {
        std::fprintf(out, "Can't write \"kepler.dat\"\n");
        status = kConvertFailed;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    HoldStandardDescriptors();
    std::FILE* out = OpenCheckedOutput();
    if (out == nullptr) {
        std::fprintf(stderr, "elconv: write error: %s\n", std::strerror(errno));
        return kWriteError;
    }
    int status = 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, out);
    } else if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("elconv " PELIK_VERSION "\n", out);
    } else if (argc > 1) {
        // A file name given here would be ignored: say so rather than convert nasa.dat.
        std::fprintf(stderr, "elconv: unexpected argument '%s'\n\n%s", argv[1], kUsage);
        status = kUsageError;
    } else {
        status = Convert(out);
    }
    const int error = CloseCheckedOutput(out);
    if (error != 0) {
        std::fprintf(stderr, "elconv: write error: %s\n", std::strerror(error));
        // A run that failed already says so by its own status.
        if (status != kConvertFailed) status = kWriteError;
    }
    return status;
}
