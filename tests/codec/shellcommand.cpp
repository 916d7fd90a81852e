// Runs shell commands for the tests (POSIX shell and wait status: the
// decoders the tests use are run the same way on every test machine).
#include "testpictures.h"

#include <cstdlib>
#include <sys/wait.h>

namespace lumvo::testing {
namespace {
std::string readText(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}
}  // namespace

CommandResult runInFolder(const std::filesystem::path& folder, const std::string& command)
{
    const std::string full = "cd '" + folder.string() + "' && " + command + " >command.out 2>command.err </dev/null";
    const int status = std::system(full.c_str());
    CommandResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.standardOutput = readText(folder / "command.out");
    result.standardError = readText(folder / "command.err");
    std::filesystem::remove(folder / "command.out");
    std::filesystem::remove(folder / "command.err");
    return result;
}

CommandResult runEncoder(const std::filesystem::path& folder, const std::string& arguments)
{
    return runInFolder(folder, std::string("'") + LUMVO_PROGRAM_DIR + "/Lumvo.dll' " + arguments);
}

}  // namespace lumvo::testing
