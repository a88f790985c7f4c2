// The conversion run on in-memory streams, for the ELCONV tests; their files and scratch
// directories come from the tests' support (support/TempFiles.h).
#pragma once

#include <string>

#include "support/TempFiles.h"

struct ConversionResult {
    int status;           // what ConvertElements returned
    std::string output;   // what it wrote as kepler.dat
    std::string messages; // what it printed
    std::string errors;   // what it printed on its error stream
};

// Runs ConvertElements on `nasa` as the input file.
ConversionResult ConvertText(const std::string& nasa);
