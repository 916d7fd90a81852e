// The firmware's file access over lumvo_fileio. overwriteInPlace stays on
// standard streams: it never grows a file, so neither a file-size limit nor a
// half-written temporary file can arise there.
#include "firmware/filestore.h"

#include "fileio/atomicwrite.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace lumvo::firmware {

fileio::ReadOutcome readFirmwareFile(const fs::path& path)
{
    return fileio::readWholeFile(path, kFirmwareReadLimit);
}

std::optional<Bytes> readWholeFile(const fs::path& path)
{
    fileio::ReadOutcome read = readFirmwareFile(path);
    if (read.problem)
        return std::nullopt;
    return std::move(read.bytes);
}

bool writeFileAtomically(const fs::path& target, ByteView bytes)
{
    return !fileio::writeFileAtomically(target, bytes);
}

bool overwriteInPlace(const fs::path& path, std::uint64_t offset, ByteView bytes)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size < offset || size - offset < bytes.size())
        return false;
    // in|out opens an existing file for update without truncating it.
    std::fstream stream(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!stream)
        return false;
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return !stream.fail();
}

}  // namespace lumvo::firmware
