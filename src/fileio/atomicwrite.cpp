// The temporary file lives in the output's folder so that the final rename
// never crosses file systems, and its name is random and created with
// O_EXCL so that nothing placed there beforehand (a symbolic link to some
// other file) can receive the bytes. The name also carries the writer's
// process id, so that a later writer can tell the temporary file of a killed
// run (whose process is gone) from one still being written, and remove it.
#include "fileio/atomicwrite.h"

#include "fileio/platformfile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace lumvo::fileio {

namespace {

constexpr int kTemporaryNameAttempts = 32;
constexpr std::size_t kRandomDigits = 16;
constexpr std::string_view kTemporaryEnding = ".partial";

FileProblem problem(const fs::path& path, FileFault fault, std::string osError = {})
{
    return FileProblem{path, fault, std::move(osError), 0};
}

// ".OUT.<pid>.<16 hex digits>.partial" beside OUT.
fs::path temporaryNameBeside(const fs::path& output, std::mt19937_64& generator)
{
    char suffix[kRandomDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
    return output.parent_path() /
           ("." + output.filename().string() + "." + std::to_string(platform::currentProcessId()) + "." + suffix +
            std::string(kTemporaryEnding));
}

// The writer's process id when `name` is exactly a temporary name of
// `output` as temporaryNameBeside makes it, else 0.
std::int64_t writerOfTemporary(std::string_view name, const std::string& outputName)
{
    const std::string start = "." + outputName + ".";
    if (!name.starts_with(start) || !name.ends_with(kTemporaryEnding))
        return 0;
    name.remove_prefix(start.size());
    name.remove_suffix(kTemporaryEnding.size());
    // Now "<pid>.<16 hex digits>": a decimal id without a leading zero.
    if (name.size() < kRandomDigits + 2 || name[name.size() - kRandomDigits - 1] != '.')
        return 0;
    const std::string_view random = name.substr(name.size() - kRandomDigits);
    const std::string_view id = name.substr(0, name.size() - kRandomDigits - 1);
    if (random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return 0;
    if (id.empty() || id.front() == '0' || id.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    std::int64_t writer = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), writer);
    return error == std::errc() && end == id.data() + id.size() ? writer : 0;
}

// Removes the temporary files of this output that killed writers left: a
// regular file named exactly as temporaryNameBeside names them, whose
// process has ended. A file of a process that still runs (this one, another
// writer of the same output) is left alone, and so is anything else. Best
// effort: a folder that cannot be listed, or a file another writer removed
// first, is no failure of this write.
void removeStaleTemporaries(const fs::path& output)
{
    const std::string outputName = output.filename().string();
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
        const fs::path& path = entries->path();
        const std::int64_t writer = writerOfTemporary(path.filename().string(), outputName);
        if (writer == 0 || writer == platform::currentProcessId() || !platform::processHasEnded(writer))
            continue;
        std::error_code ignored;
        if (fs::symlink_status(path, ignored).type() == fs::file_type::regular)
            fs::remove(path, ignored);
    }
}

platform::FileHandle createTemporaryBeside(const fs::path& output, fs::path& temporary, int& error)
{
    std::random_device entropy;
    std::mt19937_64 generator((std::uint64_t{entropy()} << 32) ^ entropy());
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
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

bool nameTaken(const fs::path& output)
{
    std::error_code ignored;
    return fs::symlink_status(output, ignored).type() != fs::file_type::not_found;
}

void removeQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

PendingOutput::~PendingOutput()
{
    discard();
}

PendingOutput::PendingOutput(PendingOutput&& other) noexcept
    : output_(std::move(other.output_))
    , temporary_(std::exchange(other.temporary_, {}))
{}

PendingOutput& PendingOutput::operator=(PendingOutput&& other) noexcept
{
    if (this != &other) {
        discard();
        output_ = std::move(other.output_);
        temporary_ = std::exchange(other.temporary_, {});
    }
    return *this;
}

FileOutcome PendingOutput::write(const fs::path& output, std::span<const std::uint8_t> bytes)
{
    discard();
    output_ = output;
    removeStaleTemporaries(output);
    int error = 0;
    fs::path temporary;
    platform::FileHandle file = createTemporaryBeside(output, temporary, error);
    if (!file.isOpen())
        return problem(output, FileFault::CannotCreateTemporary, platform::errorText(error));
    if (!platform::writeAll(file, bytes.data(), bytes.size(), error)) {
        int ignored = 0;
        platform::closeChecked(file, ignored);
        removeQuietly(temporary);
        return problem(output, FileFault::WriteError, platform::errorText(error));
    }
    if (!platform::closeChecked(file, error)) {
        removeQuietly(temporary);
        return problem(output, FileFault::WriteError, platform::errorText(error));
    }
    temporary_ = std::move(temporary);
    return std::nullopt;
}

FileOutcome PendingOutput::placeOver()
{
    if (temporary_.empty())
        return problem(output_, FileFault::CannotReplaceOutput);
    std::error_code renameError;
    fs::rename(temporary_, output_, renameError);
    if (renameError) {
        discard();
        return problem(output_, FileFault::CannotReplaceOutput, renameError.message());
    }
    temporary_.clear();
    return std::nullopt;
}

FileOutcome PendingOutput::placeAsNew()
{
    if (temporary_.empty())
        return problem(output_, FileFault::CannotReplaceOutput);
    std::error_code linkError;
    fs::create_hard_link(temporary_, output_, linkError);
    if (!linkError) {
        discard();
        return std::nullopt;
    }
    if (linkError == std::errc::file_exists || nameTaken(output_)) {
        discard();
        return problem(output_, FileFault::OutputExists);
    }
    // No hard links here (FAT, some network shares): the name was free a
    // moment ago.
    return placeOver();
}

void PendingOutput::discard()
{
    if (!temporary_.empty())
        removeQuietly(std::exchange(temporary_, {}));
}

FileOutcome writeFileAtomically(const fs::path& output, std::span<const std::uint8_t> bytes)
{
    if (FileOutcome refused = checkOutputTarget(output))
        return refused;
    PendingOutput pending;
    if (FileOutcome failed = pending.write(output, bytes))
        return failed;
    return pending.placeOver();
}

FileOutcome writeNewFileAtomically(const fs::path& output, std::span<const std::uint8_t> bytes)
{
    if (nameTaken(output))
        return problem(output, FileFault::OutputExists);
    PendingOutput pending;
    if (FileOutcome failed = pending.write(output, bytes))
        return failed;
    return pending.placeAsNew();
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
