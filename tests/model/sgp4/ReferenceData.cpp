/*
 * Cuts a text file into lines and pairs neighbours starting "1 " and "2 " into sets; a file that
 * cannot be opened gives none.
 */
#include "ReferenceData.h"

#include <fstream>
#include <sstream>

std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<VerificationSet> ReadVerificationSets(const std::string& path) {
    std::vector<VerificationSet> sets;
    std::vector<std::string> lines = FileLines(path);
    // Written as i + 1 so that an empty file does not wrap the unsigned size below zero.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("1 ", 0) != 0 || lines[i + 1].rfind("2 ", 0) != 0) continue;
        VerificationSet set;
        set.line1 = lines[i].substr(0, 69);
        set.line2 = lines[i + 1].substr(0, 69);
        set.line1Number = static_cast<int>(i) + 1;
        std::istringstream times(lines[i + 1].substr(69));
        times >> set.start >> set.stop >> set.step;
        sets.push_back(set);
        ++i;
    }
    return sets;
}

std::string ReferencePath(const char* name) {
    return std::string(SGP4_REFERENCE_DIR) + "/" + name;
}
