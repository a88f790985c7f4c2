// Fuzzes the profile file's write-then-read round trip at its size limit: a profile of about
// 1 MiB (the input's text, filled up with a comment line to within a few bytes of the limit,
// either side), then WriteProfileString of the input's section, key and value, then
// GetProfileString.
//
// A write that is allowed (ProfileWritable) and whose text fits the limit succeeds and reads
// back; a write that would make the file larger than the limit fails and leaves the file
// byte for byte; a profile already over the limit is never replaced. The file is a real one
// ($PELIK_PROFILE in a folder of its own, in /dev/shm where there is one, so that the
// flushes cost no disk).
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "win/Kernel.h"
#include "win/kernel/ProfileText.h"

#include "ProfileValue.h"

namespace {

constexpr size_t kProfileLimit = size_t{1} << 20; // the bytes a read takes at most
constexpr int kSpread = 64; // bytes below and above the limit that the filled text may end at

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "profile_size: %s\n", what);
        std::abort();
    }
}

const std::string& ProfileFile() {
    static const std::string path = [] {
        std::string pattern =
            std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/pelik-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        Check(mkdtemp(name.data()) != nullptr, "no folder for the profile");
        std::string file = std::string(name.data()) + "/pelik.ini";
        setenv("PELIK_PROFILE", file.c_str(), 1);
        return file;
    }();
    return path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out.flush()), "the profile cannot be prepared");
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return bytes;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.append(chunk, n);
    std::fclose(in);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24).c_str();
    const std::string key = input.ConsumeRandomLengthString(24).c_str();
    const std::string value = input.ConsumeRandomLengthString(256).c_str();
    const int end = input.ConsumeIntegralInRange<int>(-kSpread, kSpread);
    std::string text = input.ConsumeRemainingBytesAsString();
    // A profile with a NUL byte is no profile (the reads give the defaults): that case is the
    // profile tests'; here every text is one a read takes, up to its size.
    for (char& c : text)
        if (c == '\0') c = ' ';
    // The filling: a comment line in a section of its own, up to the limit plus `end`.
    const std::string head = text + "\n[Filling]\n;";
    const size_t target = static_cast<size_t>(static_cast<int64_t>(kProfileLimit) + end);
    if (head.size() + 1 < target) text = head + std::string(target - head.size() - 1, '.') + "\n";

    const std::string& path = ProfileFile();
    WriteFile(path, text);
    const bool allowed = ProfileWritable(section.c_str(), key.c_str(), value.c_str());
    const std::string edited = ProfileEdit(text, section.c_str(), key.c_str(), value.c_str());
    const bool fits = text.size() <= kProfileLimit && edited.size() <= kProfileLimit;

    const BOOL written = WriteProfileString(section.c_str(), key.c_str(), value.c_str());
    if (!allowed || !fits) {
        Check(written == FALSE, "a write that cannot be read back succeeded");
        Check(ReadFile(path) == text, "a refused write changed the profile");
        return 0;
    }
    Check(written == TRUE, "a write within the limit failed");
    const std::string after = ReadFile(path);
    Check(after == edited, "the file is not the edited text");
    Check(after.size() <= kProfileLimit, "the profile outgrew the limit");
    std::vector<char> got(value.size() + 2);
    const int n = GetProfileString(section.c_str(), key.c_str(), "\x01", got.data(),
                                   static_cast<int>(got.size()));
    Check(n >= 0 && std::string(got.data(), static_cast<size_t>(n)) == ReadBack(value),
          "the written value does not read back");
    return 0;
}
