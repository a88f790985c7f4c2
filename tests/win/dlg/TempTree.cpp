#include "TempTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

void TempTree::SetUp() {
    startDir = std::filesystem::current_path().string();
    std::string templ = (std::filesystem::temp_directory_path() / "pelik-dlg-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = std::filesystem::canonical(templ).string();
    ASSERT_EQ(chdir(root.c_str()), 0);
}

void TempTree::TearDown() {
    EXPECT_EQ(chdir(startDir.c_str()), 0);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void TempTree::MakeFile(const std::string& relative, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

void TempTree::MakeDir(const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(root) / relative);
}

std::string TempTree::ReadFileText(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(root) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
