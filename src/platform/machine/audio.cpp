#include "platform/machine/audio.h"

namespace machine {

// Nothing plays yet.
void audioaftertick() {}

}  // namespace machine
