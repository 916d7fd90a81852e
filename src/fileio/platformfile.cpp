// The POSIX implementation of platformfile.h, with simple Windows branches
// (CRT descriptors) so that a Windows build is not shut out.
#include "fileio/platformfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumvo::fileio::platform {

namespace {

// One call moves at most this much, which every platform's count type holds.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

}  // namespace

FileHandle::~FileHandle()
{
    int ignored = 0;
    closeChecked(*this, ignored);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        int ignored = 0;
        closeChecked(*this, ignored);
        descriptor_ = other.release();
    }
    return *this;
}

int FileHandle::release()
{
    return std::exchange(descriptor_, -1);
}

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

#ifdef _WIN32

FileHandle openForReading(const std::filesystem::path& path, int& error)
{
    int descriptor = -1;
    error = _wsopen_s(&descriptor, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0);
    return FileHandle(error == 0 ? descriptor : -1);
}

bool inspect(const FileHandle& file, FileKind& kind, std::uint64_t& size, int& error)
{
    struct _stat64 status {};
    if (_fstat64(file.descriptor(), &status) != 0) {
        error = errno;
        return false;
    }
    kind = (status.st_mode & _S_IFMT) == _S_IFREG   ? FileKind::Regular
           : (status.st_mode & _S_IFMT) == _S_IFDIR ? FileKind::Directory
                                                    : FileKind::Other;
    size = static_cast<std::uint64_t>(status.st_size);
    error = 0;
    return true;
}

std::int64_t readSome(const FileHandle& file, std::uint8_t* into, std::size_t capacity, int& error)
{
    const int count = _read(file.descriptor(), into, static_cast<unsigned>(std::min(capacity, kLargestTransfer)));
    error = count < 0 ? errno : 0;
    return count;
}

FileHandle createExclusively(const std::filesystem::path& path, int& error)
{
    int descriptor = -1;
    error = _wsopen_s(&descriptor, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYNO,
                      _S_IREAD | _S_IWRITE);
    return FileHandle(error == 0 ? descriptor : -1);
}

bool writeAll(const FileHandle& file, const std::uint8_t* bytes, std::size_t count, int& error)
{
    while (count > 0) {
        const int written = _write(file.descriptor(), bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    error = 0;
    return true;
}

bool closeChecked(FileHandle& file, int& error)
{
    error = 0;
    if (!file.isOpen())
        return true;
    if (_close(file.release()) != 0)
        error = errno;
    return error == 0;
}

std::int64_t currentProcessId()
{
    return static_cast<std::int64_t>(GetCurrentProcessId());
}

bool processHasEnded(std::int64_t id)
{
    if (id <= 0 || id > std::int64_t{MAXDWORD})
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no process has this id
    DWORD exitCode = 0;
    // A process that has exited but whose handle someone still holds is
    // still found by its id; its exit code tells that it ended.
    const bool ended = GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

void ignoreFileSizeSignal() {}

#else

FileHandle openForReading(const std::filesystem::path& path, int& error)
{
    // O_NONBLOCK only so that opening a FIFO with no writer returns at once;
    // reads then block as usual.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return {};
    }
    FileHandle file(descriptor);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error = errno;
        return {};
    }
    error = 0;
    return file;
}

bool inspect(const FileHandle& file, FileKind& kind, std::uint64_t& size, int& error)
{
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0) {
        error = errno;
        return false;
    }
    kind = S_ISREG(status.st_mode)   ? FileKind::Regular
           : S_ISDIR(status.st_mode) ? FileKind::Directory
                                     : FileKind::Other;
    size = static_cast<std::uint64_t>(status.st_size);
    error = 0;
    return true;
}

std::int64_t readSome(const FileHandle& file, std::uint8_t* into, std::size_t capacity, int& error)
{
    for (;;) {
        const ssize_t count = ::read(file.descriptor(), into, std::min(capacity, kLargestTransfer));
        if (count < 0 && errno == EINTR)
            continue;
        error = count < 0 ? errno : 0;
        return count;
    }
}

FileHandle createExclusively(const std::filesystem::path& path, int& error)
{
    // O_EXCL already refuses an existing name, symbolic links included;
    // O_NOFOLLOW says the same for readers of this line.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    error = descriptor < 0 ? errno : 0;
    return FileHandle(descriptor);
}

bool writeAll(const FileHandle& file, const std::uint8_t* bytes, std::size_t count, int& error)
{
    while (count > 0) {
        const ssize_t written = ::write(file.descriptor(), bytes, std::min(count, kLargestTransfer));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes makes no progress; treat it as a full disk.
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    error = 0;
    return true;
}

bool closeChecked(FileHandle& file, int& error)
{
    error = 0;
    if (!file.isOpen())
        return true;
    // POSIX leaves the descriptor closed even when close reports EINTR, so
    // it is never retried.
    if (::close(file.release()) != 0)
        error = errno;
    return error == 0;
}

std::int64_t currentProcessId()
{
    return static_cast<std::int64_t>(::getpid());
}

bool processHasEnded(std::int64_t id)
{
    // kill(id, 0) sends nothing: it only asks whether the process exists.
    // EPERM means it exists under another user.
    if (id <= 0 || id > std::int64_t{INT_MAX})
        return false;
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif

}  // namespace lumvo::fileio::platform
