// A platform hint for a large buffer about to be filled: where the system
// supports it, back the buffer with huge pages so that filling it takes a
// few hundred page faults instead of tens of thousands.
#pragma once

#include <QtGlobal>

namespace lumvo::engine {

// Gives the hint for [data, data + size) when the buffer is large (several
// MiB); does nothing for small buffers or on systems without the hint.
void adviseLargeBufferFill(char* data, qsizetype size);

}  // namespace lumvo::engine
