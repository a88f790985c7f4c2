// OpenFile on a temporary tree: parsing without touching the disk, reading, creating,
// and finding a file typed in another case.
#include "TempTree.h"

#include "win/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using OpenFileTest = TempTree;

// Each test works in a temporary directory, where relative names resolve against root. It prepares
// files, calls OpenFile with one style after another, and checks the returned value, the path or
// error left in the record, and what is then on disk. Handles that were opened are closed before
// the content is compared. Names that differ from the disk only in case are used throughout, since
// finding the existing file is part of what OpenFile promises here.
TEST_F(OpenFileTest, ParseTellsValidNamesAndGivesTheFullPath) {
    struct Row {
        const char* name;
        int expected;
        const char* why;
    };
    // No file is created in this test, so a result of 0 judges the name alone.
    const Row rows[] = {
        {"PELIK.SAT", 0, "a plain name need not exist"},
        {"sub/../x.qth", 0, "a name with directory parts"},
        {"", -1, "an empty name"},
        {"dir/", -1, "a directory, not a file name"},
        {"*.sat", -1, "a pattern is not a file name"},
        {"a?c", -1, "a single-character wildcard"},
        {"bad\tname", -1, "a control character"},
    };
    for (const Row& row : rows) {
        OFSTRUCT record;
        EXPECT_EQ(OpenFile(row.name, &record, OF_PARSE), row.expected) << row.why;
    }
    OFSTRUCT record;
    // The directory sub does not exist, so the parent step is resolved in the text of the path:
    // root/sub/../PELIK.SAT becomes root/PELIK.SAT.
    ASSERT_EQ(OpenFile("sub/../PELIK.SAT", &record, OF_PARSE), 0);
    EXPECT_EQ(std::string(record.szPathName), root + "/PELIK.SAT");
    // File systems commonly limit one name to 255 bytes, and 300 is past that.
    EXPECT_EQ(OpenFile(std::string(300, 'x').c_str(), &record, OF_PARSE), -1)
        << "a part longer than a name may be";
}

TEST_F(OpenFileTest, ReadsAnExistingFileAndRefusesAMissingOne) {
    MakeFile("pelik.qth", "Home 12.5 45.5 100\n");
    OFSTRUCT record;
    int file = OpenFile("pelik.qth", &record, OF_READ);
    ASSERT_GE(file, 0);
    char buffer[64] = {};
    // One byte less than the buffer is offered, so its zeroed last byte still ends the string. The
    // text is 19 bytes, newline included.
    EXPECT_EQ(_lread(file, buffer, sizeof buffer - 1), 19);
    EXPECT_STREQ(buffer, "Home 12.5 45.5 100\n");
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 0) << "the end of the file";
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(std::string(record.szPathName), root + "/pelik.qth");

    EXPECT_EQ(OpenFile("missing.qth", &record, OF_READ), -1);
    EXPECT_NE(record.nErrCode, 0);
    EXPECT_EQ(OpenFile("missing.qth", &record, OF_EXIST), -1);
    // OF_EXIST answers with 0 and not with a handle, so nothing is closed after it.
    EXPECT_EQ(OpenFile("pelik.qth", &record, OF_EXIST), 0);
}

TEST_F(OpenFileTest, CreateMakesANewFileOrEmptiesAnOldOne) {
    OFSTRUCT record;
    int file = OpenFile("NEW.SAT", &record, OF_CREATE);
    ASSERT_GE(file, 0);
    EXPECT_EQ(_lwrite(file, "abc", 3), 3);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFileText("NEW.SAT"), "abc");

    file = OpenFile("NEW.SAT", &record, OF_CREATE);
    ASSERT_GE(file, 0);
    // Closed without a write, so the emptiness checked next comes from the open itself.
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFileText("NEW.SAT"), "") << "creating an existing file empties it";

    EXPECT_EQ(OpenFile("nodir/NEW.SAT", &record, OF_CREATE), -1)
        << "no directory is created on the way";
}

TEST_F(OpenFileTest, ANameInAnotherCaseFindsTheFile) {
    MakeFile("Data/pelik.sat", "elements");
    OFSTRUCT record;
    // Both the directory and the file name differ in case, so every part of the path has to be
    // matched.
    int file = OpenFile("DATA/PELIK.SAT", &record, OF_READ);
    ASSERT_GE(file, 0);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(std::string(record.szPathName), root + "/Data/pelik.sat")
        << "the record holds the name as it is on disk";

    // Here the directory differs from Data as well, yet the existing file is the one to be
    // emptied.
    file = OpenFile("data/PELIK.SAT", &record, OF_CREATE);
    ASSERT_GE(file, 0);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadFileText("Data/pelik.sat"), "")
        << "creating in another case empties the existing file instead of adding a twin";
}

TEST_F(OpenFileTest, AnExactNameWinsOverACaselessOne) {
    // The two files can exist side by side just where the file system tells case apart, which this
    // test needs.
    MakeFile("a.sat", "lower");
    MakeFile("A.SAT", "upper");
    OFSTRUCT record;
    int file = OpenFile("A.SAT", &record, OF_READ);
    ASSERT_GE(file, 0);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, 5), 5);
    EXPECT_STREQ(buffer, "upper");
    _lclose(file);
    // This spelling equals neither file. Upper-case A (65) sorts before lower-case a (97), so
    // A.SAT is taken.
    file = OpenFile("A.Sat", &record, OF_READ);
    ASSERT_GE(file, 0);
    _lclose(file);
    EXPECT_EQ(std::string(record.szPathName), root + "/A.SAT")
        << "of several caseless matches the first in byte order";
}

TEST_F(OpenFileTest, WriteReadWriteAndDelete) {
    MakeFile("x.qth", "old text");
    OFSTRUCT record;
    int file = OpenFile("X.QTH", &record, OF_WRITE);
    ASSERT_GE(file, 0);
    char byte;
    EXPECT_EQ(_lread(file, &byte, 1), -1) << "opened for writing only";
    // The three bytes replace the first three of the old text, and the other five stay.
    EXPECT_EQ(_lwrite(file, "new", 3), 3);
    _lclose(file);
    EXPECT_EQ(ReadFileText("x.qth"), "new text") << "writing does not empty the file";
    file = OpenFile("x.qth", &record, OF_READWRITE);
    ASSERT_GE(file, 0);
    // Origin 2 counts from the end, so the result is the file's length, 8. The next write thus
    // appends, and the seek back to 0 lets the read see the first byte.
    EXPECT_EQ(_llseek(file, 0, 2), 8);
    EXPECT_EQ(_lwrite(file, "!", 1), 1);
    EXPECT_EQ(_llseek(file, 0, 0), 0);
    EXPECT_EQ(_lread(file, &byte, 1), 1);
    EXPECT_EQ(byte, 'n');
    _lclose(file);
    // Deleting finds the file in another case too; the check after it uses the real name to prove
    // that it is gone.
    EXPECT_EQ(OpenFile("X.qth", &record, OF_DELETE), 0);
    EXPECT_EQ(OpenFile("x.qth", &record, OF_EXIST), -1);
}

TEST_F(OpenFileTest, ADirectoryIsNotOpenedAsAFile) {
    MakeDir("sub");
    OFSTRUCT record;
    EXPECT_EQ(OpenFile("sub", &record, OF_READ), -1);
}

TEST_F(OpenFileTest, OnlyRegularFilesOpenAndNothingWaits) {
    // A FIFO without a writer would block the open for ever, and a device would read for
    // ever: each is refused at once as a file that cannot be read, whatever the style.
    alarm(20);
    // An alarm is running by now: if an open did block, the signal would end the test program
    // instead of letting it hang.
    ASSERT_EQ(mkfifo((root + "/pipe.sat").c_str(), 0600), 0);
    for (const char* name : {"pipe.sat", "/dev/zero", "/dev/null"}) {
        for (UINT style : {OF_READ, OF_READWRITE, OF_CREATE, OF_EXIST}) {
            OFSTRUCT record;
            EXPECT_EQ(OpenFile(name, &record, style), -1) << name << " style " << style;
            // The error is the same for each of the four styles, even for OF_EXIST, which asks
            // merely whether the file is there.
            EXPECT_EQ(record.nErrCode, EACCES) << name << " style " << style;
        }
    }
    // Cancels the alarm, which would otherwise strike during a later test.
    alarm(0);
    struct stat info;
    ASSERT_EQ(stat((root + "/pipe.sat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "creating does not replace what is there";
}

} // namespace
