// The few calls that differ between POSIX and Windows: opening without
// following a FIFO into a wait, telling a regular file from the rest, creating
// a file exclusively, reading and writing through short counts and signals,
// and telling whether a process still runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace lumvo::fileio::platform {

enum class FileKind { Regular, Directory, Other };

// An open file descriptor, closed when the object goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int descriptor)
        : descriptor_(descriptor)
    {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept
        : descriptor_(other.release())
    {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    int release();

private:
    int descriptor_ = -1;
};

// Each call returns its OS error number through `error` (0 on success).

// Opens for reading; a FIFO without a writer does not block the open.
FileHandle openForReading(const std::filesystem::path& path, int& error);

// The kind and size of an open file.
bool inspect(const FileHandle& file, FileKind& kind, std::uint64_t& size, int& error);

// Up to `capacity` bytes; 0 at the end of the file, -1 on error.
std::int64_t readSome(const FileHandle& file, std::uint8_t* into, std::size_t capacity, int& error);

// Creates a new file that must not exist yet, never through a symbolic link.
FileHandle createExclusively(const std::filesystem::path& path, int& error);

// Writes every byte, going on after short writes; false on the first error
// (EFBIG under a file-size limit, ENOSPC, ...).
bool writeAll(const FileHandle& file, const std::uint8_t* bytes, std::size_t count, int& error);

// Closes and reports the error a deferred write may only show here.
bool closeChecked(FileHandle& file, int& error);

// The OS's words for an error number.
std::string errorText(int error);

// This process's id.
std::int64_t currentProcessId();

// True only when no process of this id runs any more; false while it runs
// and whenever that cannot be told (no permission to ask, a bad id).
bool processHasEnded(std::int64_t id);

// A write past the file-size limit then fails with EFBIG instead of killing
// the process, so a program can report it and clean up. No-op on Windows.
void ignoreFileSizeSignal();

}  // namespace lumvo::fileio::platform
