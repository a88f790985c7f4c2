// Opening data files: only regular files are read, and nothing else makes the opening wait.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/DataFile.h"

namespace {

// Creates a regular file, a symbolic link, a FIFO and a socket in a scratch directory and checks
// which of them, along with some device and missing paths, OpenDataFile turns into a readable
// stream. The fixture makes the directory before the test, and removes the entries and then the
// directory after it. An alarm runs from SetUp to TearDown to bound the time an opening may take.
class DataFile : public testing::Test {
  protected:
    void SetUp() override {
        // A reader that waits on the FIFO would hang the test: let it fail instead.
        alarm(20);
        char pattern[] = "/tmp/pelik_datafile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // A pending alarm would go off during a later test, and its signal would end the whole
        // process.
        alarm(0);
        // rmdir removes only an empty directory, so the entries go first. For a name that was
        // never created remove just fails, which is ignored.
        for (const char* name : {"/plain", "/fifo", "/socket", "/link"})
            std::remove((dir + name).c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
};

TEST_F(DataFile, ReadsRegularFilesAndRefusesEverythingElse) {
    const std::string plain = dir + "/plain";
    std::FILE* out = std::fopen(plain.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("Satellite: A\n", out);
    std::fclose(out);
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    // The link's target is relative and resolves inside the scratch directory, whatever the
    // working directory is.
    ASSERT_EQ(symlink("plain", (dir + "/link").c_str()), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/socket", dir.c_str());
    // bind alone puts the socket's file into the directory; no listen is needed.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        std::string path;
        bool read;
        const char* why;
    } rows[] = {
        {plain, true, "a regular file"},
        {dir + "/link", true, "a symbolic link to a regular file"},
        {dir + "/fifo", false, "a FIFO without a writer, which would block the open"},
        {"/dev/zero", false, "a device that never ends"},
        {"/dev/null", false, "a device that reads as empty"},
        {dir, false, "a directory"},
        {dir + "/socket", false, "a socket, which cannot be opened at all"},
        {dir + "/missing", false, "a file that is not there"},
    };
    for (const auto& row : rows) {
        // Cleared so that a nonzero errno after a refusal must come from this call.
        errno = 0;
        std::FILE* file = OpenDataFile(row.path.c_str());
        EXPECT_EQ(file != nullptr, row.read) << row.why;
        if (file == nullptr) {
            EXPECT_NE(errno, 0) << row.why;
            continue;
        }
        char line[32] = {};
        EXPECT_NE(std::fgets(line, sizeof line, file), nullptr) << row.why;
        EXPECT_STREQ(line, "Satellite: A\n") << row.why;
        std::fclose(file);
    }
    close(listener);
    EXPECT_EQ(OpenDataFile(nullptr), nullptr);
}

} // namespace
