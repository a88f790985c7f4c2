// DlgDirList and DlgDirSelect in a file dialog's list, on a temporary directory tree.
#include "LayerFixture.h"
#include "TempTree.h"

#include <unistd.h>

namespace {

constexpr int kEdit = 1024;
constexpr int kList = 1025;
constexpr int kPath = 1026;

// Claims only WM_INITDIALOG and ignores the list's notifications, so what the tests see comes from
// their own calls.
BOOL FILEDLG(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// LBS_SORT decides the order the tests expect: entries are placed by name, not in the order in
// which the directory is read.
constexpr DialogItemTemplate kItems[] = {
    {"edit", "", kEdit, 46, 2, 100, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"listbox", "", kList, 4, 20, 70, 56, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
    {"static", "", kPath, 78, 20, 60, 12, SS_LEFT},
};
constexpr DialogTemplate kDialog =
    DialogOf(WS_POPUP | WS_DLGFRAME, 20, 20, 148, 80, nullptr, kItems);

// Built on TempTree and not on LayerTest, so it has to start the headless layer itself, and its
// dialog has no owner.
class DirListTest : public TempTree {
  protected:
    // The tree comes first, because the files below are made inside it. Names in both cases are
    // there to show that matching ignores case, and pelik.qth to show that a pattern leaves files
    // out.
    void SetUp() override {
        TempTree::SetUp();
        HeadlessStart(640, 480);
        dialog = CreateDialogIndirect(0, &kDialog, 0, FILEDLG);
        ASSERT_NE(dialog, 0);
        MakeFile("pelik.sat");
        MakeFile("KEPLER.SAT");
        MakeFile("pelik.qth");
        MakeDir("sub");
        MakeFile("sub/amsat.sat");
        MakeFile("sub/deeper/x.sat");
    }
    // Reads the names back through the list box, so the result is in display order, with the
    // brackets that mark directories.
    std::vector<std::string> Items() {
        std::vector<std::string> items;
        HWND list = GetDlgItem(dialog, kList);
        LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char text[64];
            GetListBoxText(list, i, text, sizeof text);
            items.push_back(text);
        }
        return items;
    }
    std::string Path() {
        char text[512];
        GetDlgItemText(dialog, kPath, text, sizeof text);
        return text;
    }
    // A failed getcwd gives an empty string, which then fails the comparison with the expected
    // path.
    std::string Cwd() {
        char buffer[512];
        return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    }
    HWND dialog = 0;
};

TEST_F(DirListTest, ListsFilesDirectoriesAndTheParent) {
    // A writable array, because DlgDirList puts the remaining file pattern back into it.
    char pattern[16] = "*.sat";
    ASSERT_NE(DlgDirList(dialog, pattern, kList, kPath, DDL_DIRECTORY | DDL_DRIVES), 0);
    EXPECT_EQ(Items(), (std::vector<std::string>{"[..]", "[sub]", "KEPLER.SAT", "pelik.sat"}))
        << "sorted without regard to case; the pattern takes capitals too";
    EXPECT_EQ(Path(), root);
    EXPECT_STREQ(pattern, "*.sat");
}

TEST_F(DirListTest, APatternWithADirectoryPartEntersItAndKeepsThePattern) {
    char pattern[32] = "sub/*.sat";
    ASSERT_NE(DlgDirList(dialog, pattern, kList, kPath, DDL_DIRECTORY), 0);
    EXPECT_STREQ(pattern, "*.sat") << "only the file pattern is left";
    EXPECT_EQ(Cwd(), root + "/sub");
    EXPECT_EQ(Path(), root + "/sub");
    EXPECT_EQ(Items(), (std::vector<std::string>{"[..]", "[deeper]", "amsat.sat"}));

    // The second call starts from "sub", which the first one made the current directory. A text
    // without wildcards names a directory, so ".." is entered and the pattern becomes "*".
    char up[16] = "..";
    ASSERT_NE(DlgDirList(dialog, up, kList, kPath, DDL_DIRECTORY), 0);
    EXPECT_EQ(Cwd(), root) << "\"..\" is the parent";
    EXPECT_STREQ(up, "*");
}

TEST_F(DirListTest, APathThatIsNoDirectoryFails) {
    char missing[32] = "nowhere/*.sat";
    EXPECT_EQ(DlgDirList(dialog, missing, kList, kPath, DDL_DIRECTORY), 0);
    EXPECT_STREQ(missing, "nowhere/*.sat") << "nothing changes";
    EXPECT_EQ(Cwd(), root);
    char file[32] = "pelik.sat";
    EXPECT_EQ(DlgDirList(dialog, file, kList, kPath, DDL_DIRECTORY), 0)
        << "a file name is no directory: the dialog then opens it";
    char typedCase[32] = "SUB";
    EXPECT_NE(DlgDirList(dialog, typedCase, kList, kPath, DDL_DIRECTORY), 0)
        << "a directory typed in capitals";
    EXPECT_EQ(Cwd(), root + "/sub");
}

TEST_F(DirListTest, SelectGivesAFileOrADirectoryWithItsSlash) {
    char pattern[16] = "*.sat";
    DlgDirList(dialog, pattern, kList, kPath, DDL_DIRECTORY);
    HWND list = GetDlgItem(dialog, kList);
    char name[50];
    // The sorted list is [..], [sub], KEPLER.SAT, pelik.sat, so the indices 3, 1, 0 and 2 used
    // below stand for a file, a directory, the parent and a file again.
    SendMessage(list, LB_SETCURSEL, 3, 0);
    EXPECT_FALSE(DlgDirSelect(dialog, name, kList));
    EXPECT_STREQ(name, "pelik.sat");
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_TRUE(DlgDirSelect(dialog, name, kList));
    EXPECT_STREQ(name, "sub/");
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EXPECT_TRUE(DlgDirSelect(dialog, name, kList));
    EXPECT_STREQ(name, "../");
    // Three characters and the terminator. The call is given no size, so the limit has to come
    // from the array's type, which a plain pointer would not carry.
    char small[4];
    SendMessage(list, LB_SETCURSEL, 2, 0);
    EXPECT_FALSE(DlgDirSelect(dialog, small, kList));
    EXPECT_STREQ(small, "KEP") << "cut to the buffer";
}

TEST_F(DirListTest, TheListBoxListsADirectoryByMessage) {
    HWND list = GetDlgItem(dialog, kList);
    // Files are added before directories, so [sub] is the last name added. Sorting then puts it at
    // position 1, between [..] and pelik.qth.
    LRESULT last = SendMessage(list, LB_DIR, DDL_DIRECTORY, PointerToLParam("*.qth"));
    EXPECT_EQ(last, 1) << "the sorted position of the last name added, [sub]";
    EXPECT_EQ(Items(), (std::vector<std::string>{"[..]", "[sub]", "pelik.qth"}));
}

} // namespace
