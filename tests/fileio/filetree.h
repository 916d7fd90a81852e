// Test fixtures for file handling: a private temporary folder, the special
// files the tests place (device node, FIFO) and a snapshot of a folder
// (names, kinds, link targets, contents) to show that nothing changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lumvo::fileio::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

// A character device node with the numbers of /dev/null (the tests run as
// root), and a FIFO.
void makeNullDeviceNode(const std::filesystem::path& path);
void makeFifo(const std::filesystem::path& path);

// How snapshot shows a regular file's bytes: short ones verbatim, long ones
// by size and hash.
std::string fileSummary(const std::string& bytes);

// Every entry below the folder: kind and, for a regular file its bytes, for
// a link its target. Two equal snapshots mean nothing was changed.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder);

}  // namespace lumvo::fileio::testing
