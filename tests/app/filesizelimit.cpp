// POSIX part of the test helper: setrlimit(RLIMIT_FSIZE) and a do-nothing
// SIGXFSZ handler. SIG_IGN would be inherited through exec and hide from the
// tests whether the tools they run handle the signal themselves.
#include "filesizelimit.h"

#if defined(__unix__)
#include <csignal>
#include <sys/resource.h>

namespace {

void ignoreInThisProcess(int) {}

}  // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t maxBytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    earlierSoftLimit_ = limit.rlim_cur;
    earlierHandler_ = std::signal(SIGXFSZ, ignoreInThisProcess);
    handlerReplaced_ = earlierHandler_ != SIG_ERR;
    limit.rlim_cur = rlim_t(maxBytes);
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (active_) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(earlierSoftLimit_);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (handlerReplaced_)
        std::signal(SIGXFSZ, earlierHandler_);
}
#else
FileSizeLimit::FileSizeLimit(std::uint64_t) {}
FileSizeLimit::~FileSizeLimit() = default;
#endif
