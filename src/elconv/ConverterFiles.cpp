// Replacing kepler.dat. Start reading at StartConverterOutput.
#include "elconv/ConverterFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kNewFileMode = 0666; // narrowed by the umask, as for any new file

// The folder part of a path with its "/", or "" for a name in the working directory.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The permissions the new file gets: those of a regular file it replaces, else those of a
// file created now.
mode_t OutputMode(const struct stat* old) {
    if (old != nullptr && S_ISREG(old->st_mode)) return old->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return kNewFileMode & ~mask;
}

} // namespace

bool StartConverterOutput(const char* path, std::FILE* input, ConverterOutput* output) {
    output->path = path;
    output->tempPath.clear();
    output->file = nullptr;
    struct stat source;
    if (fstat(fileno(input), &source) != 0) return false;
    struct stat target;
    if (stat(path, &target) == 0) {
        // The output reached through a symbolic or a hard link is the input: writing it
        // would empty the very file being read.
        if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) return false;
        if (!S_ISREG(target.st_mode)) return false;
    }
    struct stat name;
    const bool exists = lstat(path, &name) == 0;
    if (exists && !S_ISREG(name.st_mode) && !S_ISLNK(name.st_mode)) return false;

    std::string pattern = FolderOf(output->path) + ".kepler.dat.XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The element file is plain data that the user reads and edits: it keeps the mode of the
    // file it replaces, or gets that of a file created by name, not mkstemp's 0600.
    if (fchmod(fd, OutputMode(exists ? &name : nullptr)) != 0 ||
        // Binary mode: the element file's CR LF line ends are written as they stand.
        (output->file = fdopen(fd, "wb")) == nullptr) {
        close(fd);
        unlink(pattern.c_str());
        return false;
    }
    output->tempPath = pattern;
    return true;
}

bool FinishConverterOutput(ConverterOutput* output, bool keep) {
    if (output->file == nullptr) return false;
    bool written = std::fflush(output->file) == 0 && std::ferror(output->file) == 0 &&
                   fsync(fileno(output->file)) == 0;
    written = std::fclose(output->file) == 0 && written;
    output->file = nullptr;
    if (keep && written && rename(output->tempPath.c_str(), output->path.c_str()) == 0) return true;
    unlink(output->tempPath.c_str());
    return false;
}
