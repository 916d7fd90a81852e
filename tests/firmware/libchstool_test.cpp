// libchs.dll as a program: which four bytes it sets for 64 and 32, which
// files it must leave byte for byte, and its argument handling.
#include "firmwarefixtures.h"
#include "toolrun.h"

#include "firmware/filestore.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lumvo::firmware::testing {
namespace {

// A failed read gives an empty buffer instead of an error, so a file that vanished or could not be
// read shows up as a size mismatch or an inequality in the assertions below.
Bytes readFile(const fs::path& path)
{
    return readWholeFile(path).value_or(Bytes{});
}

// Only the common prefix of the two buffers is compared, so a change in length is not reported
// here; the test checks sizes separately before it uses this.
std::vector<std::size_t> differingOffsets(const Bytes& before, const Bytes& after)
{
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            offsets.push_back(i);
    return offsets;
}

// A wrapped image of 70000 random bytes tagged "CHS", used as the unpacked input that goes with
// the "64" mode.
Bytes unpackedSample()
{
    return wrapRawImage(randomBytes(70000, 5), "CHS");
}
// The same length from compressible bytes, wrapped and passed through convertOrEmpty; this is the
// packed input that goes with the "32" mode.
Bytes packedSample()
{
    return convertOrEmpty(wrapRawImage(compressibleBytes(70000), "CHS"));
}

// One successful run of the tool: a maker for the file's bytes, the mode argument, and the offset
// of the 4-byte little-endian field that mode must fill.
struct SetCase {
    std::string name;
    std::function<Bytes()> make;
    std::string which;
    std::size_t offset;
};

// Lets gtest print a failing case by its name rather than as a dump of a struct that holds a
// std::function.
void PrintTo(const SetCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class SetsTheField : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetsTheField, ChangesExactlyTheFourBytesOfTheFieldToTheBodyCrc)
{
    TempFolder folder;
    const Bytes before = GetParam().make();
    ASSERT_TRUE(writeFileAtomically(folder / "file", before));
    // The folder is also the work folder, so runTool puts the captured streams in a sibling
    // "-streams" folder, not beside the file.
    const ToolRun run = runTool("libchs.dll", {(folder / "file").string(), GetParam().which}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes after = readFile(folder / "file");
    ASSERT_EQ(after.size(), before.size());
    // The expected value is the CRC-32 of the bytes after the header in the original file. The
    // field lies inside the header, so writing it cannot change this CRC, and a second run
    // therefore finds nothing to do.
    const std::uint32_t crc = crc32Of(ByteView(before).subspan(layout::kSize));
    EXPECT_EQ(readLe32(after, GetParam().offset), crc);
    // Every changed byte must fall inside the field; for offset 0x40, only 0x40 to 0x43 may
    // differ.
    for (std::size_t offset : differingOffsets(before, after)) {
        EXPECT_GE(offset, GetParam().offset);
        EXPECT_LT(offset, GetParam().offset + 4);
    }
    // A second run finds the value already right and changes nothing.
    ASSERT_EQ(runTool("libchs.dll", {(folder / "file").string(), GetParam().which}, folder.path()).exitCode, 0);
    EXPECT_TRUE(readFile(folder / "file") == after);
    // Exactly one entry must be left in the folder, so the tool must not leave a temporary or
    // backup file beside the one it edits.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 1);
}

// The cases cover the unpacked field at 0x40 with "64", the packed field at 0x20 with "32", an
// empty wrapped body, and a field that already holds some other value.
INSTANTIATE_TEST_SUITE_P(Firmware, SetsTheField,
                         ::testing::Values(SetCase{"UnpackedWith64", unpackedSample, "64", 0x40},
                                           SetCase{"PackedWith32", packedSample, "32", 0x20},
                                           SetCase{"EmptyUnpackedWith64", [] { return wrapRawImage({}); }, "64", 0x40},
                                           SetCase{"StaleValueReplaced",
                                                   [] {
                                                       Bytes u = unpackedSample();
                                                       // The field is seeded with an arbitrary value, so
                                                       // the tool must overwrite an existing value rather
                                                       // than only fill one in.
                                                       writeLe32(u, 0x40, 0xDEADBEEF);
                                                       return u;
                                                   },
                                                   "64", 0x40}),
                         [](const auto& info) { return info.param.name; });

// The exit code is 0 when the mode does not apply to the file and 1 when its header is malformed;
// in both cases the file must stay as it was.
struct UntouchedCase {
    std::string name;
    std::function<Bytes()> make;
    std::string which;
    int exitCode;
};

void PrintTo(const UntouchedCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

std::vector<UntouchedCase> untouchedCases()
{
    std::vector<UntouchedCase> cases = {
        {"RawWith64", [] { return randomBytes(5000); }, "64", 0},
        {"RawWith32", [] { return randomBytes(5000); }, "32", 0},
        {"EmptyRawWith64", [] { return Bytes{}; }, "64", 0},
        {"PackedWith64", packedSample, "64", 0},
        {"UnpackedWith32", unpackedSample, "32", 0},
    };
    // Each malformed fixture whose header reads as faulty gives two cases, one for each mode, both
    // expecting exit code 1. For example, a fixture named X gives "MalformedXWith64" and
    // "MalformedXWith32".
    for (const MalformedCase& malformed : malformedCases()) {
        // Body faults (CRC, inflate) are not libchs's concern; header faults are.
        if (readHeader(malformed.make()).fault == FirmwareFault::None)
            continue;
        for (const std::string which : {"64", "32"})
            cases.push_back({"Malformed" + malformed.name + "With" + which, malformed.make, which, 1});
    }
    return cases;
}

class LeftUntouched : public ::testing::TestWithParam<UntouchedCase> {};

TEST_P(LeftUntouched, KeepsTheFileByteForByte)
{
    TempFolder folder;
    const Bytes before = GetParam().make();
    ASSERT_TRUE(writeFileAtomically(folder / "file", before));
    const ToolRun run = runTool("libchs.dll", {(folder / "file").string(), GetParam().which}, folder.path());
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_TRUE(readFile(folder / "file") == before);
    // A refused file must be reported on exactly one stderr line that names the file's path and
    // contains the word "malformed".
    if (GetParam().exitCode == 1) {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find((folder / "file").string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("malformed"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, LeftUntouched, ::testing::ValuesIn(untouchedCases()),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareLibchsFiles, MissingFileIsNamed)
{
    TempFolder folder;
    // The file is never created: the tool is given a path in an empty folder.
    const ToolRun run = runTool("libchs.dll", {(folder / "ROMN").string(), "64"}, folder.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
    // A failed read must not leave behind a file created at that path.
    EXPECT_FALSE(fs::exists(folder / "ROMN"));
}

class LibchsWrongArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(LibchsWrongArguments, PrintUsageExitTwoAndTouchNothing)
{
    TempFolder folder;
    const Bytes before = unpackedSample();
    ASSERT_TRUE(writeFileAtomically(folder / "file", before));
    std::vector<std::string> arguments;
    // The parameter lists use the word "FILE" as a placeholder, because the folder's path is only
    // known once the test runs.
    for (const std::string& argument : GetParam())
        arguments.push_back(argument == "FILE" ? (folder / "file").string() : argument);
    const ToolRun run = runTool("libchs.dll", arguments, folder.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: libchs.dll FILE 64|32"), std::string::npos) << run.err;
    EXPECT_TRUE(readFile(folder / "file") == before);
}

// The mode must be exactly the text "64" or "32". "16", the hex form "0x40", the zero-padded
// "064", an extra argument, and missing arguments all give exit code 2 with the usage line.
INSTANTIATE_TEST_SUITE_P(Firmware, LibchsWrongArguments,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"FILE"},
                                           std::vector<std::string>{"FILE", "16"},
                                           std::vector<std::string>{"FILE", "0x40"},
                                           std::vector<std::string>{"FILE", "064"},
                                           std::vector<std::string>{"FILE", "64", "32"}));

// With --help the usage line goes to stdout and the exit code is 0, whereas wrong arguments print
// it to stderr and exit with 2.
TEST(FirmwareLibchsHelp, PrintsUsageAndSucceeds)
{
    TempFolder folder;
    const ToolRun run = runTool("libchs.dll", {"--help"}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: libchs.dll FILE 64|32"), std::string::npos);
}

}  // namespace
}  // namespace lumvo::firmware::testing
