// ELCONV: converts the NASA two-line element sets of nasa.dat into the tracker's element
// file kepler.dat, both in the working directory. No arguments; messages go to standard
// output, the names of sets that were skipped to standard error. Exit status: 0 when every
// set was written, 1 when a set was skipped for a field that is no number, 255 after a
// message that ends the run. kepler.dat is replaced when the run ends and holds the sets
// written before the run stopped; a run that cannot read nasa.dat or cannot write leaves it
// as it was.
#include <cstdio>

#include "elconv/Converter.h"
#include "elconv/ConverterFiles.h"

int main() {
    dev_t device = 0;
    ino_t inode = 0;
    std::FILE* in = OpenConverterInput("nasa.dat", &device, &inode);
    if (in == nullptr) {
        std::printf("\"nasa.dat\" not found\n");
        return kConvertFailed;
    }
    ConverterOutput out;
    if (!StartConverterOutput("kepler.dat", device, inode, &out)) {
        std::printf("Can't write \"kepler.dat\"\n");
        std::fclose(in);
        return kConvertFailed;
    }
    int status = ConvertElements(in, out.file, stdout, stderr);
    std::fclose(in);
    // A write that fails has lost sets: the old file stays, and that is no success.
    const bool writeFailed = std::ferror(out.file) != 0;
    if (!FinishConverterOutput(&out, !writeFailed) && !writeFailed) {
        std::printf("Can't write \"kepler.dat\"\n");
        status = kConvertFailed;
    }
    return status;
}
