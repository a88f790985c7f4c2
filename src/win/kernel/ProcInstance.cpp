// Procedure instances and the program's arguments.
//
// The classic platform needed a thunk per exported procedure to load its data segment; a
// procedure here is simply called, so an instance is the procedure itself.
#include <vector>

#include "win/Kernel.h"

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    return proc;
}
void FreeProcInstance(FARPROC) {}

namespace {

std::vector<const char*>& Arguments() {
    static std::vector<const char*> arguments{nullptr};
    return arguments;
}

} // namespace

void SetLayerArguments(int count, const char* const* values) {
    std::vector<const char*>& a = Arguments();
    a.assign(values, values + count);
    a.push_back(nullptr);
}

int LayerArgumentCount() {
    return static_cast<int>(Arguments().size()) - 1;
}
const char* const* LayerArguments() {
    return Arguments().data();
}
