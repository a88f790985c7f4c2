// Runs a fuzzer's entry point once over each input kept in files, without libFuzzer: the
// regression test of the fuzzers. Arguments are files or directories (every regular file in
// them, in name order); a directory that does not exist holds no inputs. A fault stops the run
// through the sanitizers; otherwise the program prints how many inputs it ran and returns 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of exactly the input's size, so that a read past its end is seen.
    std::vector<uint8_t> input(bytes.begin(), bytes.end());
    static const uint8_t kNone = 0; // an empty input still has a valid address, as in libFuzzer
    LLVMFuzzerTestOneInput(input.empty() ? &kNone : input.data(), input.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int ran = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg, error))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                ok = RunFile(file) && ok;
                ++ran;
            }
        } else if (std::filesystem::exists(arg, error)) {
            ok = RunFile(arg) && ok;
            ++ran;
        }
    }
    std::printf("%d inputs replayed\n", ran);
    return ok ? 0 : 1;
}
