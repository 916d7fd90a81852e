// The temporary file lives in the output's folder so that the final rename
// never crosses file systems, and its name is random and created with
// O_EXCL so that nothing placed there beforehand (a symbolic link to some
// other file) can receive the bytes.
#include "fileio/atomicwrite.h"

#include "fileio/platformfile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace lumvo::fileio {

namespace {

constexpr int temporaryNameAttempts = 32;

FileProblem problem(const fs::path& path, FileFault fault, std::string osError = {})
{
    return FileProblem{path, fault, std::move(osError), 0};
}

fs::path temporaryNameBeside(const fs::path& output, std::mt19937_64& generator)
{
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
    return output.parent_path() / ("." + output.filename().string() + "." + suffix + ".partial");
}

platform::FileHandle createTemporaryBeside(const fs::path& output, fs::path& temporary, int& error)
{
    std::random_device entropy;
    std::mt19937_64 generator((std::uint64_t{entropy()} << 32) ^ entropy());
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        temporary = temporaryNameBeside(output, generator);
        platform::FileHandle file = platform::createExclusively(temporary, error);
        if (file.isOpen() || error != EEXIST)
            return file;
    }
    return {};
}

}  // namespace

FileOutcome checkOutputTarget(const fs::path& output, std::span<const fs::path> inputs)
{
    std::error_code error;
    const fs::file_status status = fs::status(output, error);
    if (error && status.type() != fs::file_type::not_found)
        return problem(output, FileFault::CannotInspectOutput, error.message());
    if (status.type() == fs::file_type::not_found)
        return std::nullopt;
    if (status.type() != fs::file_type::regular)
        return problem(output, FileFault::OutputNotRegularFile);
    for (const fs::path& input : inputs) {
        std::error_code ignored;
        if (fs::equivalent(output, input, ignored))
            return problem(output, FileFault::OutputIsInput);
    }
    return std::nullopt;
}

namespace {

// Writes the bytes to a new temporary file beside the output and closes it;
// on failure nothing is left.
FileOutcome writeTemporaryBeside(const fs::path& output, std::span<const std::uint8_t> bytes, fs::path& temporary)
{
    int error = 0;
    platform::FileHandle file = createTemporaryBeside(output, temporary, error);
    if (!file.isOpen())
        return problem(output, FileFault::CannotCreateTemporary, platform::errorText(error));
    const auto discardTemporary = [&temporary] {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    };
    if (!platform::writeAll(file, bytes.data(), bytes.size(), error)) {
        int ignored = 0;
        platform::closeChecked(file, ignored);
        discardTemporary();
        return problem(output, FileFault::WriteError, platform::errorText(error));
    }
    if (!platform::closeChecked(file, error)) {
        discardTemporary();
        return problem(output, FileFault::WriteError, platform::errorText(error));
    }
    return std::nullopt;
}

FileOutcome renameOver(const fs::path& temporary, const fs::path& output)
{
    std::error_code renameError;
    fs::rename(temporary, output, renameError);
    if (renameError) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return problem(output, FileFault::CannotReplaceOutput, renameError.message());
    }
    return std::nullopt;
}

bool nameTaken(const fs::path& output)
{
    std::error_code ignored;
    return fs::symlink_status(output, ignored).type() != fs::file_type::not_found;
}

}  // namespace

FileOutcome writeFileAtomically(const fs::path& output, std::span<const std::uint8_t> bytes)
{
    if (FileOutcome refused = checkOutputTarget(output))
        return refused;
    fs::path temporary;
    if (FileOutcome failed = writeTemporaryBeside(output, bytes, temporary))
        return failed;
    return renameOver(temporary, output);
}

FileOutcome writeNewFileAtomically(const fs::path& output, std::span<const std::uint8_t> bytes)
{
    if (nameTaken(output))
        return problem(output, FileFault::OutputExists);
    fs::path temporary;
    if (FileOutcome failed = writeTemporaryBeside(output, bytes, temporary))
        return failed;
    std::error_code linkError;
    fs::create_hard_link(temporary, output, linkError);
    std::error_code ignored;
    if (!linkError) {
        fs::remove(temporary, ignored);
        return std::nullopt;
    }
    if (linkError == std::errc::file_exists || nameTaken(output)) {
        fs::remove(temporary, ignored);
        return problem(output, FileFault::OutputExists);
    }
    // No hard links here (FAT, some network shares): the name was free a
    // moment ago.
    return renameOver(temporary, output);
}

FileOutcome removeEarlierOutput(const fs::path& output)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(output, error);
    if (error || (status.type() != fs::file_type::regular && status.type() != fs::file_type::symlink))
        return std::nullopt;
    if (!fs::remove(output, error) && error)
        return problem(output, FileFault::CannotRemoveOutput, error.message());
    return std::nullopt;
}

}  // namespace lumvo::fileio
