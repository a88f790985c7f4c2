// Running pelik-calc in a scratch directory, and splitting its output into fields.
#pragma once

#include <string>
#include <vector>

#include "support/TempFiles.h"

struct CalcRun {
    int status;      // exit status, -1 when the program did not exit normally
    std::string out; // standard output
    std::string err; // standard error
};

// A fresh scratch directory holding copies of the files of `from` (none when empty).
std::string MakeWorkDirectory(const std::string& from);
void RemoveWorkDirectory(const std::string& dir);

// Runs pelik-calc with `arguments` (each passed as one word) in `dir`.
CalcRun RunCalc(const std::string& dir, const std::vector<std::string>& arguments);

// The lines of `text`, and the tab-separated fields of a line.
std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Fields(const std::string& line);
