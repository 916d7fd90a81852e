// Temporary files that a killed writer left beside its output: every writer
// (the atomic writes and the tools built on them) removes those of the same
// output whose process has ended before it writes, and leaves the temporary
// file of a process that still runs and every name that is not exactly of
// that form.
#include "boundedrun.h"
#include "filetree.h"

#include "fileio/atomicwrite.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace fs = std::filesystem;

namespace lumvo::fileio::testing {
namespace {

constexpr unsigned kHangBoundSeconds = 60;
const std::string kRandomPart = "0123456789abcdef";

// The id of a child that has exited and been waited for: no process has it
// (until the system hands it out again, which takes a full turn of ids).
pid_t endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::string tool(const std::string& name)
{
    return (fs::path(LUMVO_PROGRAM_DIR) / name).string();
}

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One way of writing folder/<output>: returns whether it succeeded.
struct WriterCase {
    std::string name;
    std::string output;  // the file name written in the folder
    std::function<bool(const ScratchFolder& folder, const ScratchFolder& inputs)> write;

    friend void PrintTo(const WriterCase& writerCase, std::ostream* out) { *out << writerCase.name; }
};

bool runTool(const std::vector<std::string>& arguments, const ScratchFolder& inputs)
{
    const BoundedRun run = runBounded(arguments, inputs / "stderr.txt", kHangBoundSeconds);
    EXPECT_EQ(run.exitCode, 0) << arguments[0] << ": " << run.standardError;
    return run.exitCode == 0;
}

const std::vector<WriterCase> kWriterCases = {
    {"WriteFileAtomically", "out",
     [](const auto& f, const auto&) { return !writeFileAtomically(f / "out", bytesOf("new")); }},
    {"WriteNewFileAtomically", "out",
     [](const auto& f, const auto&) { return !writeNewFileAtomically(f / "out", bytesOf("new")); }},
    {"Lib02LWrap", "out.bin",
     [](const auto& f, const auto& in) {
         writeBytes(in / "raw.bin", std::string(3000, 'r'));
         return runTool({tool("lib02L.dll"), "--wrap", (in / "raw.bin").string(), (f / "out.bin").string()}, in);
     }},
    {"Lib02LConvert", "out.bin",
     [](const auto& f, const auto& in) {
         writeBytes(in / "raw.bin", std::string(3000, 'r'));
         return runTool({tool("lib02L.dll"), "--wrap", (in / "raw.bin").string(), (in / "unpacked.bin").string()},
                        in) &&
                runTool({tool("lib02L.dll"), "0x70", (in / "unpacked.bin").string(), (f / "out.bin").string()}, in);
     }},
    {"Encoder", "out.mpg",
     [](const auto& f, const auto& in) {
         writeBytes(in / "picture.ppm", "P6\n16 16\n255\n" + std::string(16 * 16 * 3, '\x80'));
         writeBytes(in / "Mpgcfg.ini", "PATTERN I\nOUTPUT " + (f / "out.mpg").string() + "\nIQSCALE 8\nINPUT_DIR " +
                                           in.path().string() + "\nINPUT\npicture.ppm\nEND_INPUT\n");
         return runTool({tool("Lumvo.dll"), (in / "Mpgcfg.ini").string()}, in);
     }},
};

class StaleTemporaries : public ::testing::TestWithParam<WriterCase> {};

TEST_P(StaleTemporaries, OfEndedWritersAreRemovedAndNothingElse)
{
    const WriterCase& writer = GetParam();
    ScratchFolder folder;
    ScratchFolder inputs;
    const std::string out = writer.output;
    const std::string ended = std::to_string(endedProcessId());
    const std::string live = std::to_string(::getpid());
    const std::string stale = "." + out + "." + ended + "." + kRandomPart + ".partial";
    const std::vector<std::string> kept = {
        "." + out + "." + live + "." + kRandomPart + ".partial",  // this process's, still being written
        "." + out + "." + kRandomPart + ".partial",               // the earlier form, without an id
        "." + out + "." + ended + "." + kRandomPart.substr(1) + ".partial",
        "." + out + "." + ended + ".0123456789ABCDEF.partial",
        "." + out + ".0" + ended + "." + kRandomPart + ".partial",
        "." + out + "." + ended + "." + kRandomPart + ".partial.keep",
        "." + out + ".x." + ended + "." + kRandomPart + ".partial",
        ".other." + ended + "." + kRandomPart + ".partial",  // another output's
        out + "." + ended + "." + kRandomPart + ".partial",
    };
    writeBytes(folder / stale, "left by a killed run");
    for (const std::string& name : kept)
        writeBytes(folder / name, "keep");
    // The stale name, but a folder and a link: never made by a writer.
    const std::string staleFolder = "." + out + "." + ended + ".fedcba9876543210.partial";
    const std::string staleLink = "." + out + "." + ended + ".00000000ffffffff.partial";
    fs::create_directory(folder / staleFolder);
    fs::create_symlink(folder / kept.front(), folder / staleLink);
    auto expected = snapshot(folder.path());

    ASSERT_TRUE(writer.write(folder, inputs));

    expected.erase(stale);
    const auto after = snapshot(folder.path());
    ASSERT_EQ(after.count(out), 1u) << "no output";
    expected[out] = after.at(out);
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Writers, StaleTemporaries, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumvo::fileio::testing
