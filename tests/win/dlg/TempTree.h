// A temporary directory tree for the file tests: made fresh for each test, entered as the
// current directory, and removed afterwards with the directory the test started in restored.
#pragma once

#include <gtest/gtest.h>

#include <string>

class TempTree : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a file (with its directories) below the tree, holding `text`.
    void MakeFile(const std::string& relative, const std::string& text = "");
    void MakeDir(const std::string& relative);
    std::string ReadFileText(const std::string& relative) const;

    std::string root;     // absolute path of the tree, without a trailing "/"
    std::string startDir; // the current directory before the test
};
