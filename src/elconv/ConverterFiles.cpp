// Replacing kepler.dat. Start reading at StartConverterOutput.
#include "elconv/ConverterFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "elconv/RemoveOnSignal.h"
#include "win/kernel/FileReplace.h"

namespace {

constexpr mode_t kNewFileMode = 0666; // narrowed by the umask, as for any new file
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The folder part of a path with its "/", or "" for a name in the working directory.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether the user may change the file a run replaces. The rename that puts the new file in
// its place asks only the folder, so the file's own permissions are asked here: a file
// without any write permission was made read-only by its user, which stops root as well.
bool MayReplace(const std::string& target, const struct stat& st) {
    if ((st.st_mode & kAnyWrite) == 0) return false;
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// The permissions the new file gets: those of the file it replaces, else those of a file
// created now.
mode_t OutputMode(const struct stat* old) {
    if (old != nullptr) return old->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return kNewFileMode & ~mask;
}

} // namespace

bool StartConverterOutput(const char* path, std::FILE* input, ConverterOutput* output) {
    output->path = WriteTarget(path);
    output->tempPath.clear();
    output->file = nullptr;
    if (output->path.empty()) return false;
    struct stat source;
    if (fstat(fileno(input), &source) != 0) return false;
    struct stat target;
    const bool exists = lstat(output->path.c_str(), &target) == 0;
    if (exists) {
        // The output reached through a symbolic or a hard link is the input: writing it
        // would empty the very file being read.
        if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) return false;
        if (!S_ISREG(target.st_mode) || !MayReplace(output->path, target)) return false;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string pattern = FolderOf(output->path) + ".kepler.dat.XXXXXX";
    // No signal may end the run between the creation of the file and the naming of it for
    // removal.
    const HeldSignals held;
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    RemoveOnSignal(pattern.c_str());
    // The element file is plain data that the user reads and edits: it keeps the mode of the
    // file it replaces, or gets that of a file created by name, not mkstemp's 0600.
    if (fchmod(fd, OutputMode(exists ? &target : nullptr)) != 0 ||
        // Binary mode: the element file's CR LF line ends are written as they stand.
        (output->file = fdopen(fd, "wb")) == nullptr) {
        close(fd);
        unlink(pattern.c_str());
        ForgetRemoveOnSignal();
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
    const HeldSignals held;
    const bool replaced =
        keep && written && rename(output->tempPath.c_str(), output->path.c_str()) == 0;
    if (!replaced) unlink(output->tempPath.c_str());
    ForgetRemoveOnSignal();
    return replaced;
}
