// The platform part of the large-buffer hint: madvise(MADV_HUGEPAGE) on
// Linux, nothing elsewhere. The hint only changes how memory is backed, never
// its content, so ignoring it or its failure is always safe.
#include "engine/largebufferhint.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>

#include <cstdint>
#endif

namespace lumvo::engine {

void adviseLargeBufferFill(char* data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr qsizetype kWorthwhileBytes = 4 * 1024 * 1024;
    constexpr std::uintptr_t kPageBytes = 4096;  // madvise needs page-aligned ranges; whole pages inside the buffer
    if (size < kWorthwhileBytes)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t alignedBegin = (begin + kPageBytes - 1) & ~(kPageBytes - 1);
    const std::uintptr_t alignedEnd = (begin + std::uintptr_t(size)) & ~(kPageBytes - 1);
    if (alignedEnd > alignedBegin)
        madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

}  // namespace lumvo::engine
