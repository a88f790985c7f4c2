// elconv with a standard output that cannot take what it prints: closed, full, or a pipe
// whose reader has gone while SIGPIPE is ignored. Each is reported with its reason and
// exit status 1, for the conversion as for --help and --version.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "TestFiles.h"

extern char** environ;

namespace {

enum Output { OUTPUT_CLOSED, OUTPUT_FULL, OUTPUT_BROKEN_PIPE };

// Runs elconv with `argument` (none when null) in `dir`, standard output as `kind` says and
// standard error into `errors`; returns the exit status, -1 when it ended otherwise.
int RunWithOutput(const std::string& dir, const char* argument, Output kind, std::string* errors) {
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0) return -1;
    close(pipeEnds[0]); // the reader has gone before the first write
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const std::string errorFile = dir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (kind == OUTPUT_CLOSED) posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    if (kind == OUTPUT_FULL)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    if (kind == OUTPUT_BROKEN_PIPE)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    char program[] = ELCONV_PROGRAM;
    std::string given = argument != nullptr ? argument : "";
    char* argv[] = {program, argument != nullptr ? given.data() : nullptr, nullptr};
    // An ignored signal stays ignored in the program started.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGPIPE, &ignore, &before);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    sigaction(SIGPIPE, &before, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) return -1;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    *errors = ReadTextFile(errorFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ElconvOutput, WriteErrorsOnStandardOutputAreReported) {
    const TempDirectory scratch{"elconv-output"};
    const std::string dir = scratch.path();
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    const struct {
        Output kind;
        const char* reason;
    } outputs[] = {
        {OUTPUT_CLOSED, "Bad file descriptor"},
        {OUTPUT_FULL, "No space left on device"},
        {OUTPUT_BROKEN_PIPE, "Broken pipe"},
    };
    for (const auto& output : outputs) {
        for (const char* argument : {"--help", "--version", static_cast<const char*>(nullptr)}) {
            const std::string what =
                std::string(output.reason) + ", " + (argument != nullptr ? argument : "a run");
            WriteTextFile(dir + "/nasa.dat", sets);
            std::string errors;
            EXPECT_EQ(RunWithOutput(dir, argument, output.kind, &errors), 1) << what;
            EXPECT_EQ(errors, "elconv: write error: " + std::string(output.reason) + "\n") << what;
        }
        // The conversion itself went well: kepler.dat has every set, whatever became of the
        // names on standard output.
        EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"))
            << output.reason;
    }
}

} // namespace
