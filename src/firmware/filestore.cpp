// File reading and atomic writing for the firmware tools. The temporary file
// lives beside the target so the final rename never crosses file systems.
#include "firmware/filestore.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace lumvo::firmware {

namespace {

constexpr std::size_t readChunk = std::size_t{1} << 20;

fs::path temporaryBeside(const fs::path& target)
{
    std::random_device entropy;
    std::error_code error;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = "." + target.filename().string() + "." + std::to_string(entropy()) + ".partial";
        fs::path candidate = target.parent_path() / name;
        if (!fs::exists(candidate, error) && !error)
            return candidate;
    }
    return {};
}

bool writeAll(const fs::path& path, ByteView bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (!stream)
        return false;
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return !stream.fail();
}

}  // namespace

std::optional<Bytes> readWholeFile(const fs::path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    Bytes bytes;
    // Knowing the size up front avoids doubling the buffer while it grows;
    // the loop below still reads to the real end if the size was off.
    if (const std::uintmax_t size = fs::file_size(path, error); !error && size < SIZE_MAX - readChunk)
        bytes.reserve(static_cast<std::size_t>(size) + readChunk);
    for (;;) {
        const std::size_t before = bytes.size();
        bytes.resize(before + readChunk);
        stream.read(reinterpret_cast<char*>(bytes.data() + before), static_cast<std::streamsize>(readChunk));
        bytes.resize(before + static_cast<std::size_t>(stream.gcount()));
        if (stream.eof())
            break;
        if (!stream)
            return std::nullopt;
    }
    if (stream.bad())
        return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const fs::path& target, ByteView bytes)
{
    const fs::path temporary = temporaryBeside(target);
    if (temporary.empty())
        return false;
    std::error_code error;
    if (!writeAll(temporary, bytes)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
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

bool removeEarlierOutput(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status))
        return true;
    if (fs::is_directory(status))
        return true;
    fs::remove(path, error);
    return !error;
}

bool isSameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    const bool same = fs::equivalent(a, b, error);
    return !error && same;
}

}  // namespace lumvo::firmware
