// The program's arguments, as the layer's entry leaves them after taking its own options.
#include <vector>

#include "win/Kernel.h"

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
