// Placeholder until the machine's devices land.
#include <cstdlib>

#include "platform/machine/machine.h"

namespace machine {
void dosexit(int code) { std::exit(code); }
}  // namespace machine
