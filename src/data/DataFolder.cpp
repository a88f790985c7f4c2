#include "data/DataFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kElementFile = "pelik.sat";
// The example files, the element file first: without it there is nothing to show.
constexpr const char* kExampleFiles[] = {"pelik.sat", "pelik.mod", "pelik.qth", "nasa.dat"};

// Anything of that name, a folder or a broken link as well: a working directory that has a
// pelik.sat of any kind was set up by the user, who is then told what is wrong with it.
bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return std::string();
    return buffer;
}

std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes `path` and the folders above it that are missing; the new ones are the user's alone,
// as the XDG base folders are to be.
bool MakeFolders(const std::string& path, std::string* problem) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        *problem = path + " is not a folder";
        return false;
    }
    const std::string parent = ParentOf(path);
    if (parent != path && !MakeFolders(parent, problem)) return false;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *problem = "cannot make " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

// Copies one file, creating the copy and never replacing a file of that name. The copy is
// written under a temporary name and linked into place, so that a copy cut short is never
// taken for the file.
bool CopyNew(const std::string& from, const std::string& to, std::string* problem) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *problem = "cannot read " + from + " (" + std::strerror(errno) + ")";
        return false;
    }
    std::string temporary = to + ".XXXXXX";
    const int out = mkstemp(temporary.data());
    if (out < 0) {
        *problem = "cannot write in " + ParentOf(to) + " (" + std::strerror(errno) + ")";
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    if (fchmod(out, 0644) != 0) ok = false;
    if (close(out) != 0) ok = false;
    close(in);
    // link() fails where the name exists: a file the user made in the meantime is kept.
    if (ok && link(temporary.c_str(), to.c_str()) != 0 && errno != EEXIST) ok = false;
    if (!ok) *problem = "cannot write " + to + " (" + std::strerror(errno) + ")";
    unlink(temporary.c_str());
    return ok;
}

} // namespace

std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/pelik";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/pelik";
    return std::string();
}

std::string ExamplesFolder() {
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        program[length] = '\0';
        const std::string installed = ParentOf(ParentOf(program)) + "/share/pelik/examples";
        if (IsFile(installed + "/" + kElementFile)) return installed;
    }
#ifdef PELIK_SOURCE_EXAMPLES
    if (IsFile(std::string(PELIK_SOURCE_EXAMPLES) + "/" + kElementFile))
        return PELIK_SOURCE_EXAMPLES;
#endif
    return std::string();
}

bool CopyExamplesInto(const std::string& examples, const std::string& folder,
                      std::string* problem) {
    if (examples.empty()) {
        *problem = "no examples are installed";
        return false;
    }
    for (const char* name : kExampleFiles) {
        const std::string from = examples + "/" + name;
        const std::string to = folder + "/" + name;
        if (IsFile(to) || !IsFile(from)) continue;
        std::string why;
        if (!CopyNew(from, to, &why) && std::strcmp(name, kElementFile) == 0) {
            *problem = why;
            return false;
        }
    }
    if (!IsFile(folder + "/" + kElementFile)) {
        *problem = "no " + std::string(kElementFile) + " in " + examples;
        return false;
    }
    return true;
}

DataFolderChoice ChooseDataFolder(const std::string& examples) {
    DataFolderChoice choice;
    const std::string here = CurrentDirectory();
    if (!here.empty() && Exists(here + "/" + kElementFile)) {
        choice.path = here;
        choice.workingDirectory = true;
        return choice;
    }
    const std::string own = UserDataFolder();
    if (own.empty()) {
        choice.problem = "neither XDG_DATA_HOME nor HOME names a folder";
        choice.path = here;
        choice.workingDirectory = true;
        return choice;
    }
    if (!MakeFolders(own, &choice.problem)) {
        choice.path = here;
        choice.workingDirectory = true;
        return choice;
    }
    choice.path = own;
    if (!IsFile(own + "/" + kElementFile))
        choice.examplesCopied = CopyExamplesInto(examples, own, &choice.problem);
    return choice;
}

std::string ElementFolder() {
    const std::string here = CurrentDirectory();
    if (!here.empty() && Exists(here + "/" + kElementFile)) return here;
    const std::string own = UserDataFolder();
    std::string problem;
    if (own.empty() || !MakeFolders(own, &problem)) return std::string();
    return own;
}
