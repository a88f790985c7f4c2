/*
 * Runs the calculator program through the shell in a scratch directory and collects its exit
 * status and both output streams. A test makes the directory, runs the program there, splits the
 * text with Lines and Fields, and removes the directory last. The output travels through calc.out
 * and calc.err in that directory, so runs at the same time need separate directories.
 */
#include "CalcRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Quotes a word for the shell.
std::string Quote(const std::string& word) {
    // Within single quotes the shell takes everything literally except the quote itself, so that
    // one closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty
    // word becomes '' and still counts as an argument.
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string MakeWorkDirectory(const std::string& from) {
    const char* base = std::getenv("TMPDIR");
    std::string dir = std::string(base != nullptr ? base : "/tmp") + "/pelik-calc-test-XXXXXX";
    // mkdtemp writes the final name over the six X's in place. On failure the result is empty,
    // which RemoveWorkDirectory ignores.
    if (mkdtemp(dir.data()) == nullptr) return "";
    if (!from.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(from))
            std::filesystem::copy(entry.path(), dir / entry.path().filename());
    }
    return dir;
}

void RemoveWorkDirectory(const std::string& dir) {
    if (!dir.empty()) std::filesystem::remove_all(dir);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

CalcRun RunCalc(const std::string& dir, const std::vector<std::string>& arguments) {
    // Appended piece by piece: GCC 12 at -O3 misreads a literal prepended to a temporary
    // string as an overlapping copy (-Wrestrict).
    std::string command = "cd ";
    command += Quote(dir);
    command += " && ";
    command += Quote(CALC_PROGRAM);
    for (const std::string& argument : arguments) {
        command += ' ';
        command += Quote(argument);
    }
    // The redirections are relative to `dir`, since they take effect after the cd; if the cd
    // fails, the program does not run.
    command += " >calc.out 2>calc.err";
    const int status = std::system(command.c_str());
    CalcRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir + "/calc.out"),
                ReadFile(dir + "/calc.err")};
    // Removed once read, so that a test listing the directory does not meet them.
    std::filesystem::remove(dir + "/calc.out");
    std::filesystem::remove(dir + "/calc.err");
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line end adds no empty line, but one in the middle is kept: "a\n\nb\n" gives a, an
    // empty line and b.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further tab the length is huge and substr stops at the end of the line. An
        // empty line gives one empty field.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}
