// The platform part of the tool tests: a command line through std::system
// with every argument quoted, streams redirected to files in a private
// folder, and the exit status decoded the way each platform reports it.
#include "toolrun.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace lumvo::firmware::testing {

namespace {

std::string quoted(const std::string& text)
{
    // Arguments here never contain double quotes; quoting keeps spaces intact.
    return "\"" + text + "\"";
}

std::string slurp(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments, const fs::path& workFolder)
{
    const fs::path streams = workFolder.parent_path() / (workFolder.filename().string() + "-streams");
    fs::create_directories(streams);
    const fs::path outFile = streams / "stdout.txt";
    const fs::path errFile = streams / "stderr.txt";
    std::string command = quoted((fs::path(LUMVO_PROGRAM_DIR) / tool).string());
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    command += " >" + quoted(outFile.string()) + " 2>" + quoted(errFile.string());
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd.exe strips one outer pair of quotes
#endif
    const int status = std::system(command.c_str());
    ToolRun run;
#ifdef _WIN32
    run.exitCode = status;
#else
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

TempFolder::TempFolder()
{
    std::random_device entropy;
    path_ = fs::temp_directory_path() / ("lumvo-firmware-test-" + std::to_string(entropy()));
    fs::create_directories(path_);
}

TempFolder::~TempFolder()
{
    std::error_code error;
    fs::remove_all(path_, error);
    fs::remove_all(path_.parent_path() / (path_.filename().string() + "-streams"), error);
}

}  // namespace lumvo::firmware::testing
