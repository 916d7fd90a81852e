#include "fileio/largebuffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumvo::fileio {

void keepLargeBuffersInTheHeap()
{
#if defined(__GLIBC__)
    // 32 MiB is the largest mapping threshold glibc accepts on 64-bit systems.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 32 << 20);
#endif
}

}  // namespace lumvo::fileio
