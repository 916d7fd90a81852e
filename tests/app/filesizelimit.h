// Test-only: makes file writes fail in a way that root cannot bypass. While a
// FileSizeLimit lives, no file of this process may grow past `maxBytes`
// (RLIMIT_FSIZE, with SIGXFSZ ignored so the write just fails with EFBIG).
#pragma once

#include <cstdint>

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False where the platform has no such limit; tests then skip.
    bool active() const { return active_; }

private:
    bool active_ = false;
    std::uint64_t earlierSoftLimit_ = 0;
    void (*earlierHandler_)(int) = nullptr;
};
