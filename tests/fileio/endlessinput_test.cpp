// /dev/zero given to each tool wherever it reads a file: the tool refuses it
// with one line and exit 1 long before the bound, with its memory bounded,
// and writes no output.
#include "boundedrun.h"
#include "filetree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace fs = std::filesystem;

namespace lumvo::fileio::testing {
namespace {

// Far above what a refusing tool needs under the sanitizers, far below what
// reading towards a gigabyte, or without end, would take.
constexpr long kPeakMemoryBoundKiB = 512 * 1024;
// Seconds given to runBounded as the limit on each run; a run that ends by a signal instead of
// exiting is reported below as a hang.
constexpr unsigned kHangBoundSeconds = 60;

// Full path of a built program in LUMVO_PROGRAM_DIR; it becomes the first argument of the run.
std::string tool(const std::string& name)
{
    return (fs::path(LUMVO_PROGRAM_DIR) / name).string();
}

// An encoder run whose one picture and user data file can be pointed anywhere.
std::string parameterFile(const fs::path& folder, const fs::path& picture, const fs::path& userData)
{
    // The picture is split into INPUT_DIR and one INPUT entry. For the picture /dev/zero this
    // gives INPUT_DIR /dev and the entry zero, while the output always goes to out.mpg in the
    // given folder.
    return "PATTERN I\nOUTPUT " + (folder / "out.mpg").string() + "\nIQSCALE 8\nINPUT_DIR " +
           picture.parent_path().string() + "\nINPUT\n" + picture.filename().string() + "\nEND_INPUT\nUSER_DATA " +
           userData.string() + "\n";
}

struct EndlessCase {
    std::string name;
    // Receives the scratch folder, so a case can write its inputs there before the run; the first
    // element is the program path.
    std::function<std::vector<std::string>(const ScratchFolder&)> arguments;
    std::string message;  // a part of the one stderr line

    // Makes gtest show only the case name, not the bytes of the whole struct.
    friend void PrintTo(const EndlessCase& endlessCase, std::ostream* out) { *out << endlessCase.name; }
};

void writeSmallPicture(const ScratchFolder& folder)
{
    // A binary PPM of 2 by 2 pixels with maximum 255, followed by exactly 2*2*3 = 12 sample bytes,
    // so the encoder can read it completely.
    writeBytes(folder / "picture.ppm", "P6\n2 2\n255\n" + std::string(12, '\x80'));
}

// Each case names /dev/zero in one input position. The tools that only read regular files refuse
// it by kind. The encoder's reads refuse it by size, each with its own byte limit in the message.
const std::vector<EndlessCase> kEndlessCases = {
    {"ChecksumOfUnpackedForm",
     [](const auto&) {
         // The trailing 64 selects the checksum of the unpacked form and 32 that of the packed
         // form, matching the two case names.
         return std::vector<std::string>{tool("libchs.dll"), "/dev/zero", "64"};
     },
     "/dev/zero: cannot read the file: not a regular file"},
    {"ChecksumOfPackedForm",
     [](const auto&) {
         return std::vector<std::string>{tool("libchs.dll"), "/dev/zero", "32"};
     },
     "/dev/zero: cannot read the file: not a regular file"},
    {"Convert",
     [](const auto& f) {
         return std::vector<std::string>{tool("lib02L.dll"), "0x70", "/dev/zero", (f / "out.bin").string()};
     },
     "/dev/zero: cannot read the file: not a regular file"},
    {"Wrap",
     [](const auto& f) {
         return std::vector<std::string>{tool("lib02L.dll"), "--wrap", "/dev/zero", (f / "out.bin").string()};
     },
     "/dev/zero: cannot read the file: not a regular file"},
    {"EncoderParameterFile",
     [](const auto&) {
         return std::vector<std::string>{tool("Lumvo.dll"), "/dev/zero"};
     },
     "/dev/zero: cannot read the parameter file: larger than the 1048576-byte limit"},
    {"EncoderPicture",
     [](const auto& f) {
         // The user data path names nothing in the folder, so the picture is the only endless
         // input of this run.
         writeBytes(f / "Mpgcfg.ini", parameterFile(f.path(), "/dev/zero", f / "no user data"));
         return std::vector<std::string>{tool("Lumvo.dll"), (f / "Mpgcfg.ini").string()};
     },
     "/dev/zero: cannot read the picture file: larger than the 50372611-byte limit"},
    {"EncoderUserData",
     [](const auto& f) {
         // A readable picture lets the encoder get past the picture to the user data file, which
         // is the endless one here.
         writeSmallPicture(f);
         writeBytes(f / "Mpgcfg.ini", parameterFile(f.path(), f / "picture.ppm", "/dev/zero"));
         return std::vector<std::string>{tool("Lumvo.dll"), (f / "Mpgcfg.ini").string()};
     },
     "/dev/zero: cannot read the user data file: larger than the 1048576-byte limit"},
};

class EndlessInput : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessInput, IsRefusedInOneLineWithMemoryBoundedAndNoOutput)
{
    ScratchFolder folder;
    // A separate folder for the stderr file, so that file does not show up in the snapshot of the
    // folder under test.
    ScratchFolder streams;
    const std::vector<std::string> arguments = GetParam().arguments(folder);
    // Taken after the case has placed its inputs, so only what the tool writes can differ at the
    // end.
    const auto before = snapshot(folder.path());
    const BoundedRun run = runBounded(arguments, streams / "stderr.txt", kHangBoundSeconds);
    // A nonzero signal means the bound ended the run, which the message reads as SIGALRM from a
    // hang.
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << " (SIGALRM: hung)";
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_NE(run.standardError.find(GetParam().message), std::string::npos) << run.standardError;
    // Exactly one newline: the refusal is a single line, with nothing else on stderr.
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
    // Reading /dev/zero up to a large limit, or without end, would push the peak above this bound.
    EXPECT_LT(run.peakMemoryKiB, kPeakMemoryBoundKiB);
    EXPECT_EQ(snapshot(folder.path()), before) << "an output was written";
}

INSTANTIATE_TEST_SUITE_P(Tools, EndlessInput, ::testing::ValuesIn(kEndlessCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumvo::fileio::testing
