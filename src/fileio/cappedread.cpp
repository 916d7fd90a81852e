// The size from fstat decides at once for a regular file; the read loop still
// counts every byte, because a file can grow while it is read and a device or
// pipe has no size at all. A regular file that ends before its size is a
// short read, reported, never passed on as if it were whole.
#include "fileio/cappedread.h"

#include "fileio/platformfile.h"

#include <algorithm>

namespace lumvo::fileio {

namespace {

constexpr std::size_t kReadPiece = std::size_t{1} << 20;

ReadOutcome refused(const std::filesystem::path& path, FileFault fault, std::string osError = {}, std::uint64_t cap = 0)
{
    return {{}, FileProblem{path, fault, std::move(osError), cap}};
}

}  // namespace

ReadOutcome readWholeFile(const std::filesystem::path& path, ReadLimit limit)
{
    int error = 0;
    const platform::FileHandle file = platform::openForReading(path, error);
    if (!file.isOpen())
        return refused(path, FileFault::CannotOpen, platform::errorText(error));
    platform::FileKind kind{};
    std::uint64_t size = 0;
    if (!platform::inspect(file, kind, size, error))
        return refused(path, FileFault::ReadError, platform::errorText(error));
    const bool regular = kind == platform::FileKind::Regular;
    if (kind == platform::FileKind::Directory || (!regular && !limit.acceptStreams))
        return refused(path, FileFault::NotRegularFile);
    if (regular && size > limit.maxBytes)
        return refused(path, FileFault::LargerThanCap, {}, limit.maxBytes);

    ReadOutcome outcome;
    std::vector<std::uint8_t>& bytes = outcome.bytes;
    // One byte more than the cap is enough to know a stream is too long.
    const std::uint64_t readBound = limit.maxBytes + 1;
    bytes.reserve(static_cast<std::size_t>(regular ? size : std::min<std::uint64_t>(readBound, kReadPiece)));
    while (bytes.size() < readBound) {
        const std::size_t before = bytes.size();
        if (regular && before == size) {
            // All that fstat announced is in: one byte more tells whether the
            // file grew meanwhile, without a piece past the reservation (which
            // would copy the whole buffer to a larger one).
            std::uint8_t probe = 0;
            const std::int64_t count = platform::readSome(file, &probe, 1, error);
            if (count < 0)
                return refused(path, FileFault::ReadError, platform::errorText(error));
            if (count == 0)
                break;
            bytes.push_back(probe);
            continue;
        }
        auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(kReadPiece, readBound - before));
        if (regular && before < size)
            piece = std::min(piece, static_cast<std::size_t>(size - before));
        bytes.resize(before + piece);
        const std::int64_t count = platform::readSome(file, bytes.data() + before, piece, error);
        if (count < 0)
            return refused(path, FileFault::ReadError, platform::errorText(error));
        bytes.resize(before + static_cast<std::size_t>(count));
        if (count == 0)
            break;
    }
    if (bytes.size() > limit.maxBytes)
        return refused(path, FileFault::LargerThanCap, {}, limit.maxBytes);
    if (regular && bytes.size() < size)
        return refused(path, FileFault::ReadError,
                       "short read: " + std::to_string(bytes.size()) + " of " + std::to_string(size) + " bytes");
    return outcome;
}

}  // namespace lumvo::fileio
