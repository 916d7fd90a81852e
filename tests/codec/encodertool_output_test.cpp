// Lumvo.dll and its OUTPUT: a device node, a folder, a FIFO or one of the
// run's inputs (the parameter file, the picture, the user data file) is
// refused with one line and nothing changes; a link at the old fixed
// temporary name is not followed; a file-size limit gives one clean line,
// no leftovers and the earlier stream intact.
#include "testpictures.h"

#include "filesizelimit.h"
#include "filetree.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using lumvo::fileio::testing::makeFifo;
using lumvo::fileio::testing::makeNullDeviceNode;
using lumvo::fileio::testing::snapshot;

namespace lumvo::testing {
namespace {

// The program's parameter file with OUTPUT set to `output`, its picture and
// its user data file, in `folder`.
void writeRun(const TemporaryFolder& folder, const std::string& output, int side = 32)
{
    writeBytes(folder / "Mpgcfg.ini",
               replaceLine(programParameterFile(side, side, 5), 2, "OUTPUT             " + output));
    writePpm(folder / "Lumvo.PPM", makeTestPicture(side, side));
    writeBytes(folder / "userdata.txt", "model 7");
}

struct OutputCase {
    std::string name;
    std::string output;                                    // OUTPUT, relative to the folder
    std::function<void(const TemporaryFolder&)> placeOut;  // may put something there
    std::string fault;

    friend void PrintTo(const OutputCase& outputCase, std::ostream* out) { *out << outputCase.name; }
};

const std::string kNotRegular = "the output is not a regular file (a device, folder or FIFO is never replaced)";
const std::string kIsInput = "the output is one of the inputs";

const std::vector<OutputCase> kOutputCases = {
    {"DeviceNode", "Lumvo.mpg", [](const auto& f) { makeNullDeviceNode(f / "Lumvo.mpg"); }, kNotRegular},
    {"EmptyFolder", "Lumvo.mpg", [](const auto& f) { fs::create_directory(f / "Lumvo.mpg"); }, kNotRegular},
    {"Fifo", "Lumvo.mpg", [](const auto& f) { makeFifo(f / "Lumvo.mpg"); }, kNotRegular},
    {"ParameterFile", "Mpgcfg.ini", [](const auto&) {}, kIsInput},
    {"ParameterFileOtherSpelling", "./Mpgcfg.ini", [](const auto&) {}, kIsInput},
    {"Picture", "Lumvo.PPM", [](const auto&) {}, kIsInput},
    {"UserDataFile", "userdata.txt", [](const auto&) {}, kIsInput},
};

class EncoderOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(EncoderOutput, ThatIsNoRegularFileOrAnInputIsRefusedWithNothingChanged)
{
    const OutputCase& outputCase = GetParam();
    TemporaryFolder folder;
    writeRun(folder, outputCase.output);
    outputCase.placeOut(folder);
    const auto before = snapshot(folder.path());
    const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError, outputCase.output + ": cannot write the output file: " + outputCase.fault + "\n");
    EXPECT_EQ(snapshot(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(EncoderProgram, EncoderOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return info.param.name; });

TEST(EncoderProgram, LinkAtTheOldFixedTemporaryNameIsNotFollowed)
{
    TemporaryFolder folder;
    writeRun(folder, "Lumvo.mpg");
    writeBytes(folder / "victim", "not the encoder's");
    fs::create_symlink(folder / "victim", folder / "Lumvo.mpg.tmp");
    const CommandResult run = runEncoder(folder.path(), "Mpgcfg.ini");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const std::vector<std::uint8_t> victim = readBytes(folder / "victim");
    EXPECT_EQ(std::string(victim.begin(), victim.end()), "not the encoder's");
    EXPECT_TRUE(fs::is_symlink(folder / "Lumvo.mpg.tmp"));
    const std::vector<std::uint8_t> stream = readBytes(folder / "Lumvo.mpg");
    ASSERT_GE(stream.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 4),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0xB3}));
    EXPECT_EQ(snapshot(folder.path()).size(), 6u) << "a temporary file was left";
}

TEST(EncoderProgram, FileSizeLimitFailsInOneLineLeavingTheEarlierStreamAndNoTemporaryFile)
{
    TemporaryFolder folder;
    writeRun(folder, "Lumvo.mpg", 256);
    writeBytes(folder / "Lumvo.mpg", "stream of an earlier run");
    const auto before = snapshot(folder.path());
    CommandResult run;
    {
        FileSizeLimit limit(4096);
        if (!limit.active())
            GTEST_SKIP() << "no file-size limit on this platform";
        run = runEncoder(folder.path(), "Mpgcfg.ini");
    }
    // Exit 1, not a death by SIGXFSZ (the shell would report 153).
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError, "Lumvo.mpg: cannot write the output file: cannot write (File too large)\n");
    EXPECT_EQ(snapshot(folder.path()), before);
}

}  // namespace
}  // namespace lumvo::testing
