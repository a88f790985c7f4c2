// The elconv program and the kepler.dat it replaces: a run that converts nothing, a file the
// user may not change, a file reached through a link, and a run ended by a signal each keep
// what the user had.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"

extern char** environ;

namespace {

// The user the runs as another user take: nobody, as on every Debian system.
constexpr uid_t kOtherUser = 65534;
const std::string kOld = "Satellite: OLD\r\n\r\n";

class KeplerDatKept : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        // Open to the other user, whose runs write their output files here too.
        chmod(dir.c_str(), 0777);
    }

    // Runs elconv in the scratch directory, after `as` (a command that changes the user);
    // returns its exit status, stdout in `output`, stderr in `errors`.
    std::string program = ELCONV_PROGRAM;

    int Run(const std::string& as = "") {
        const std::string command = "cd '" + dir + "' && " + as + " timeout 20 '" + program +
                                    "' >'" + dir + "/stdout.txt' 2>'" + dir + "/stderr.txt'";
        const int status = std::system(command.c_str());
        output = ReadTextFile(dir + "/stdout.txt");
        errors = ReadTextFile(dir + "/stderr.txt");
        std::filesystem::remove(dir + "/stdout.txt");
        std::filesystem::remove(dir + "/stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The names in a folder of the scratch directory: a run leaves no file of its own.
    std::vector<std::string> Names(const std::string& folder = "") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/" + folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const TempDirectory scratch{"elconv-kept"};
    const std::string dir = scratch.path();
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    const std::string kepler = ReadTextFile(ELCONV_TEST_DATA "/sets.kepler");
    std::string output;
    std::string errors;
};

TEST_F(KeplerDatKept, RunThatConvertsNoSetLeavesKeplerDatAsItWas) {
    std::string crOnly = sets;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    const struct {
        std::string nasa;
        std::string message; // the end of standard output
        const char* why;
    } rows[] = {
        {"", "", "an empty nasa.dat"},
        {"\n  \r\n\t\n", "", "blank lines only"},
        {"<!DOCTYPE html>\n<html><head><title>503 Service Unavailable</title></head>\n"
         "<body>Try again later.</body></html>\n",
         "Line 1 not present for satellite <!DOCTYPE html>\n", "a web page saved as nasa.dat"},
        {crOnly, "Line 1 of \"nasa.dat\" is longer than 99 characters\n", "CR-only line ends"},
        {std::string(100, 'N') + "\n" + sets,
         "Line 1 of \"nasa.dat\" is longer than 99 characters\n",
         "a first name line over 99 characters"},
    };
    for (const auto& row : rows) {
        WriteTextFile(dir + "/nasa.dat", row.nasa);
        WriteTextFile(dir + "/kepler.dat", kOld);
        EXPECT_EQ(Run(), 255) << row.why;
        EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), kOld) << row.why;
        EXPECT_EQ(Names(), (std::vector<std::string>{"kepler.dat", "nasa.dat"})) << row.why;
        ASSERT_GE(output.size(), row.message.size()) << row.why;
        EXPECT_EQ(output.substr(output.size() - row.message.size()), row.message) << row.why;
        EXPECT_NE(errors.find("\"kepler.dat\" left as it was"), std::string::npos)
            << row.why << ": " << errors;
    }
    // Without a kepler.dat, none is made.
    std::filesystem::remove(dir + "/kepler.dat");
    WriteTextFile(dir + "/nasa.dat", "");
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(errors, "elconv: \"nasa.dat\" holds no element set; \"kepler.dat\" left as it was\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"nasa.dat"}));
}

TEST_F(KeplerDatKept, KeplerDatTheUserMayNotChangeIsNotReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run elconv as another user";
    const std::string asOther = "setpriv --reuid=" + std::to_string(kOtherUser) +
                                " --regid=" + std::to_string(kOtherUser) + " --clear-groups";
    // The other user runs a copy in the scratch directory: the build's own may lie in a
    // folder only its owner can enter (a checkout in a private temporary folder).
    const std::string copy = dir + "/bin/elconv";
    std::filesystem::create_directory(dir + "/bin");
    std::filesystem::copy_file(ELCONV_PROGRAM, copy);
    chmod((dir + "/bin").c_str(), 0755);
    chmod(copy.c_str(), 0755);
    program = copy;
    const std::string folder = dir + "/shut";
    const struct {
        const char* nasa;
        const char* kepler;
        mode_t mode;
        bool otherOwns;    // the file belongs to the user who runs elconv
        bool folderIsShut; // the folder holding the files is not writable to that user
        const char* why;
    } rows[] = {
        {"nasa.dat", "kepler.dat", 0444, true, false, "kepler.dat made read-only by its owner"},
        {"nasa.dat", "kepler.dat", 0644, false, false, "kepler.dat of another user"},
        {"shut/nasa.dat", "shut/kepler.dat", 0666, true, true, "a folder the user may not write"},
    };
    for (const auto& row : rows) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        const std::string nasa = dir + "/" + row.nasa;
        const std::string old = dir + "/" + row.kepler;
        WriteTextFile(nasa, sets);
        WriteTextFile(old, kOld);
        chmod(old.c_str(), row.mode);
        if (row.otherOwns) {
            ASSERT_EQ(chown(old.c_str(), kOtherUser, kOtherUser), 0);
        }
        chmod(folder.c_str(), row.folderIsShut ? 0755 : 0777);
        EXPECT_EQ(Run((row.folderIsShut ? "cd shut && " : "") + asOther), 255) << row.why;
        EXPECT_EQ(output, "Can't write \"kepler.dat\"\n") << row.why;
        EXPECT_EQ(ReadTextFile(old), kOld) << row.why;
        struct stat info {};
        ASSERT_EQ(stat(old.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, row.mode) << row.why;
        EXPECT_EQ(Names("shut").size(), row.folderIsShut ? 2u : 0u) << row.why;
        std::filesystem::remove(old);
    }
    // Root too is held by a file without any write permission.
    WriteTextFile(dir + "/nasa.dat", sets);
    WriteTextFile(dir + "/kepler.dat", kOld);
    chmod((dir + "/kepler.dat").c_str(), 0444);
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(output, "Can't write \"kepler.dat\"\n");
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), kOld);
}

TEST_F(KeplerDatKept, KeplerDatThatIsALinkIsWrittenThroughIt) {
    WriteTextFile(dir + "/nasa.dat", sets);
    WriteTextFile(dir + "/satellites/pelik.sat", kOld);
    chmod((dir + "/satellites/pelik.sat").c_str(), 0640);
    std::filesystem::create_symlink("satellites/pelik.sat", dir + "/kepler.dat");
    EXPECT_EQ(Run(), 0) << output << errors;
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/kepler.dat"));
    EXPECT_EQ(ReadTextFile(dir + "/satellites/pelik.sat"), kepler);
    struct stat info {};
    ASSERT_EQ(stat((dir + "/satellites/pelik.sat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names("satellites"), (std::vector<std::string>{"pelik.sat"}));

    // A link that dangles names the file to create, through a link to a link as well.
    std::filesystem::remove(dir + "/satellites/pelik.sat");
    std::filesystem::create_symlink("../kepler.dat", dir + "/satellites/link.sat");
    std::filesystem::remove(dir + "/kepler.dat");
    std::filesystem::create_symlink("satellites/new.sat", dir + "/kepler.dat");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadTextFile(dir + "/satellites/new.sat"), kepler);
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/kepler.dat"));

    // A loop of links is no file to write.
    std::filesystem::remove(dir + "/kepler.dat");
    std::filesystem::create_symlink("satellites/link.sat", dir + "/kepler.dat");
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(output, "Can't write \"kepler.dat\"\n");
}

// A nasa.dat of `count` copies of the fixture's sets.
std::string ManySets(const std::string& sets, int count) {
    std::string text;
    text.reserve(sets.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += sets;
    return text;
}

// Whether the folder holds a new kepler.dat of a run, a hidden ".kepler.dat." file.
bool HoldsRunFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".kepler.dat.", 0) == 0) return true;
    return false;
}

TEST_F(KeplerDatKept, SignalDuringARunRemovesItsNewFile) {
    // The echo of the names goes to a pipe that nobody reads: once it is full the run waits
    // in the middle of the conversion, its new file open, until the signal comes.
    WriteTextFile(dir + "/nasa.dat", ManySets(sets, 20000));
    WriteTextFile(dir + "/kepler.dat", kOld);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int echo[2];
        ASSERT_EQ(pipe2(echo, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_adddup2(&actions, echo[1], STDOUT_FILENO);
        char program[] = ELCONV_PROGRAM;
        char* argv[] = {program, nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(echo[1]);

        // The pipe fills only after the new file is made; wait for both, at most 20 s.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HoldsRunFile(dir) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(HoldsRunFile(dir)) << "the run made no new file";
        kill(pid, signal);

        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the run did not end on signal " << signal;
        }
        close(echo[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "the run ends by the signal itself, " << signal;
        EXPECT_FALSE(HoldsRunFile(dir)) << "signal " << signal;
        EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), kOld) << "signal " << signal;
    }
}

} // namespace
