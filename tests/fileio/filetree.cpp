// POSIX fixtures: mknod and mkfifo; the rest is std::filesystem.
#include "filetree.h"

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace lumvo::fileio::testing {

ScratchFolder::ScratchFolder()
{
    // The folder name ends in a number drawn from std::random_device under the system temporary
    // directory. create_directories also makes any missing parents.
    path_ = fs::temp_directory_path() / ("lumvo-fileio-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails; the failure
    // is dropped.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // trunc replaces any earlier content. A failed open or a failed write both leave the stream
    // failed, and the check after the write catches either.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Streams the whole file buffer into the string; binary mode keeps every byte as it is.
    text << file.rdbuf();
    return text.str();
}

void makeNullDeviceNode(const fs::path& path)
{
    // S_IFCHR with mode 0666 makes a character device that every user may read and write.
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        throw std::runtime_error("mknod failed for " + path.string());
}

void makeFifo(const fs::path& path)
{
    if (::mkfifo(path.c_str(), 0666) != 0)
        throw std::runtime_error("mkfifo failed for " + path.string());
}

std::string fileSummary(const std::string& bytes)
{
    // Short texts as they are, so a failure reads well; long ones by size and hash.
    if (bytes.size() <= 64)
        return "file: " + bytes;
    // std::hash is only stable within one process, so a summary is only compared with another
    // taken in the same test run.
    return "file of " + std::to_string(bytes.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>{}(bytes));
}

std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    // Without options, the iterator does not descend through a link to a folder, so link targets
    // outside the folder are not walked.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Keys are relative to the folder, so snapshots of one folder taken before and after a run
        // compare key by key.
        const std::string name = entry.path().lexically_relative(folder).string();
        // symlink_status describes the link itself, so a link to a regular file is recorded as a
        // link, not by its target's bytes.
        const fs::file_status status = entry.symlink_status();
        switch (status.type()) {
        case fs::file_type::symlink:
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
            break;
        case fs::file_type::regular:
            entries[name] = fileSummary(readBytes(entry.path()));
            break;
        case fs::file_type::directory:
            entries[name] = "folder";
            break;
        case fs::file_type::character:
            entries[name] = "character device";
            break;
        case fs::file_type::fifo:
            entries[name] = "fifo";
            break;
        default:
            entries[name] = "other";
            break;
        }
    }
    return entries;
}

}  // namespace lumvo::fileio::testing
