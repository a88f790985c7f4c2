/*
 * Moves each test into its own temporary directory and back, resolving helper paths against the
 * root.
 */
#include "TempTree.h"

#include <unistd.h>

#include <filesystem>

#include "support/TempFiles.h"

void TempTree::SetUp() {
    startDir = std::filesystem::current_path().string();
    root = MakeTempDirectory("pelik-dlg");
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(chdir(root.c_str()), 0);
}

void TempTree::TearDown() {
    // Leave the tree before deleting it; EXPECT lets the removal run even if this fails.
    EXPECT_EQ(chdir(startDir.c_str()), 0);
    RemoveTree(root);
}

void TempTree::MakeFile(const std::string& relative, const std::string& text) {
    WriteTextFile(root + "/" + relative, text);
}

void TempTree::MakeDir(const std::string& relative) {
    // An absolute argument would replace root here.
    std::filesystem::create_directories(std::filesystem::path(root) / relative);
}

std::string TempTree::ReadFileText(const std::string& relative) const {
    return ReadTextFile(root + "/" + relative);
}
