// Runs a built firmware tool from the program directory with an argument
// vector and captures its exit code, stdout and stderr, for the tool tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// tool: "lib02L.dll" or "libchs.dll"; workFolder receives the captured streams.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                const std::filesystem::path& workFolder);

// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace lumvo::firmware::testing
