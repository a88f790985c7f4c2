// Small file helpers of the ELCONV tests: whole files as strings, a scratch directory, and the
// conversion run on in-memory streams.
#pragma once

#include <string>

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);

// A fresh empty directory under the system's temporary directory.
std::string MakeScratchDirectory();

// Every LF of `text` preceded by a CR.
std::string WithCrLf(const std::string& text);

struct ConversionResult {
    int status;           // what ConvertElements returned
    std::string output;   // what it wrote as kepler.dat
    std::string messages; // what it printed
    std::string errors;   // what it printed on its error stream
};

// Runs ConvertElements on `nasa` as the input file.
ConversionResult ConvertText(const std::string& nasa);
