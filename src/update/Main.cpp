// pelik-update: fetches the element and transmitter sources and writes the newest elements of
// all of them as the data folder's element file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "data/DataFolder.h"
#include "update/UpdateRun.h"
#include "version/Version.h"
#include "win/Kernel.h"

namespace {

constexpr const char* kUsage =
    "usage: pelik-update [--dir DIR] [--force] [--cacert FILE] [--timeout SECONDS] [URL...]\n"
    "\n"
    "Fetches each source and writes the newest elements of all of them, one per satellite, as\n"
    "OMM CSV to the data folder's element file pelik.sat. A pelik.sat that pelik-update did\n"
    "not write is left as it is and the elements go to pelik-update.csv beside it. A source\n"
    "fetched less than two hours ago is not fetched again. One line per source: how many\n"
    "satellites it gave, how many are new and gone since its last answer, and its oldest\n"
    "epoch, or why it could not be used (its last good data is then kept).\n"
    "\n"
    "  URL              the sources (default: the profile's Sources key, else CelesTrak's\n"
    "                   amateur group as OMM CSV and SatNOGS DB's transmitters)\n"
    "  --dir DIR        the data folder (default: the current directory when it holds\n"
    "                   pelik.sat, else $XDG_DATA_HOME/pelik, by default ~/.local/share/pelik)\n"
    "  --force          fetch every source, even one fetched less than two hours ago\n"
    "  --cacert FILE    trust the CA certificate in FILE instead of the system's\n"
    "  --timeout S      give a source up after S seconds, 1 to 300 (default 30)\n"
    "  --help           this text\n"
    "  --version        print the version\n"
    "\n"
    "Exit status: 0 when every source was usable, 1 when any was not, 2 for a bad option.\n";

// The profile's Sources key, or the default sources.
std::vector<std::string> ProfileSources() {
    char value[4096];
    GetProfileString("PELIK", "Sources", "", value, sizeof value);
    return SourcesOf(value);
}

// Prints the complaint to stderr and returns the exit status for a bad option, so that main can
// write `return Bad(...)`.
int Bad(const std::string& text) {
    std::fprintf(stderr, "pelik-update: %s\n%s", text.c_str(),
                 "Try 'pelik-update --help' for more information.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The loop fills these in from left to right and stops at the first bad argument, before
    // anything is fetched.
    UpdateOptions options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument as the option's value, whatever it looks like, and moves `i`
        // past it so that the loop does not read it again. It gives false when nothing follows.
        auto value = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            // Output is buffered, so a full disk or a closed pipe may show only at the flush; it
            // then gives exit status 1.
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else if (option == "--version") {
            std::printf("pelik-update %s\n", PELIK_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else if (option == "--force") {
            options.force = true;
        } else if (option == "--dir") {
            // An empty folder is refused here because further down an empty `folder` means that
            // --dir was not given.
            if (!value(&folder) || folder.empty()) return Bad("--dir needs a folder");
        } else if (option == "--cacert") {
            if (!value(&options.caFile) || options.caFile.empty())
                return Bad("--cacert needs a file");
        } else if (option == "--timeout") {
            std::string text;
            char* end = nullptr;
            if (!value(&text)) return Bad("--timeout needs a number of seconds");
            const long seconds = std::strtol(text.c_str(), &end, 10);
            // The first test refuses text without a number, the second a tail as in "30s". A
            // number too large for long comes back from strtol as its largest value and fails the
            // upper limit.
            if (end == text.c_str() || *end != '\0' || seconds < 1 || seconds > 300)
                return Bad("--timeout takes 1 to 300 seconds, not " + text);
            options.timeoutSeconds = seconds;
        } else if (option.rfind("--", 0) == 0) {
            // Reached only after the known options, so the order of the branches matters. An
            // argument with a single dash, other than -h, falls through to the complaint about
            // URLs.
            return Bad("unknown option " + option);
        } else if (option.rfind("http://", 0) == 0 || option.rfind("https://", 0) == 0) {
            options.sources.push_back(option);
        } else {
            return Bad("a source is an http:// or https:// URL, not " + option);
        }
    }
    if (folder.empty()) folder = ElementFolder();
    if (folder.empty()) return Bad("no data folder: neither XDG_DATA_HOME nor HOME names one");
    options.folder = folder;
    // URLs on the command line replace the profile's sources rather than add to them.
    if (options.sources.empty()) options.sources = ProfileSources();
    // The clock is read once, so the whole run is given the same time.
    options.now = static_cast<int64_t>(std::time(nullptr));
    const std::string examples = ExamplesFolder();
    // Without this test an empty folder would yield "/pelik.sat", a file in the root folder.
    if (!examples.empty()) options.exampleElementFile = examples + "/pelik.sat";
    const UpdateReport report = RunUpdate(options);
    for (const std::string& line : report.lines)
        std::printf("%s\n", line.c_str());
    // Report lines that could not be written give status 1 even when every source was usable.
    if (std::fflush(stdout) != 0) return 1;
    return report.allUsable ? 0 : 1;
}
