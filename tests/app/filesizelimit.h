// Test-only: makes file writes fail in a way that root cannot bypass. While a
// FileSizeLimit lives, no file of this process or of a program it starts may
// grow past `maxBytes` (RLIMIT_FSIZE). In this process SIGXFSZ is caught by a
// handler that does nothing, so a write past the limit just fails with EFBIG;
// a caught signal goes back to its default on exec, so a tool the test runs
// meets the limit as a real user's tool would and must cope with it itself.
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
    bool handlerReplaced_ = false;
    void (*earlierHandler_)(int) = nullptr;  // may be SIG_DFL, which is null
};
