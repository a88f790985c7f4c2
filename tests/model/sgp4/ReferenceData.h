// The verification data of python3-sgp4 as the tests read it: its file of sets, with the
// start, stop and step of the times after column 69 of line 2, and its expected output.
#pragma once

#include <string>
#include <vector>

// One set of the verification file.
struct VerificationSet {
    std::string line1;        // the 69 columns
    std::string line2;        // the 69 columns
    int line1Number;          // line of the file, from 1
    double start, stop, step; // min from the epoch
};

// The lines of a text file, line ends removed.
std::vector<std::string> FileLines(const std::string& path);

std::vector<VerificationSet> ReadVerificationSets(const std::string& path);

// The verification files' folder.
std::string ReferencePath(const char* name);
