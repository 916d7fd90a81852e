// lib02L.dll as a program: round trips through files, checksum errors after
// tampering, raw images, malformed inputs, arguments, and what is left on
// disk after every failure (no OUT, no stale OUT, no temporary file).
#include "firmwarefixtures.h"
#include "toolrun.h"

#include "firmware/filestore.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lumvo::firmware::testing {
namespace {

void writeFile(const fs::path& path, const Bytes& bytes)
{
    // An ASSERT failure here returns only from this helper, so callers that must stop check
    // HasFatalFailure afterwards.
    ASSERT_TRUE(writeFileAtomically(path, bytes)) << path;
}

Bytes readFile(const fs::path& path)
{
    // A missing or unreadable file reads as empty, so comparisons fail instead of throwing.
    return readWholeFile(path).value_or(Bytes{});
}

std::vector<std::string> folderListing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator gives no fixed order; hidden and temporary files are
    // listed too, so leftovers show up in comparisons.
    std::sort(names.begin(), names.end());
    return names;
}

// A failure must be one stderr line naming the file and the fault.
void expectOneLineNaming(const ToolRun& run, const fs::path& file, std::string_view fault)
{
    EXPECT_EQ(run.exitCode, 1);
    // Exactly one newline in stderr: the failure must be one line, not one line per step.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(fault), std::string::npos) << run.err;
}

struct SizeCase {
    std::string name;
    std::function<Bytes()> make;
};

void PrintTo(const SizeCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class ToolRoundTrip : public ::testing::TestWithParam<SizeCase> {};

// The replacement's sequence: wrap, checksum 64, pack, checksum 32, unpack.
TEST_P(ToolRoundTrip, ReplacementSequenceUnpacksToTheChecksummedImage)
{
    TempFolder folder;
    const Bytes body = GetParam().make();
    writeFile(folder / "raw image", body);
    const std::string label = "8202L model 7 v1.0";
    // Wraps the raw image into ROMN with the label; the label carries spaces and is passed as a
    // single argument.
    ASSERT_EQ(runTool("lib02L.dll", {"--wrap", (folder / "raw image").string(), (folder / "ROMN").string(), label},
                      folder.path())
                  .exitCode,
              0);
    // libchs.dll writes its checksum into ROMN in place, and the result is kept as the reference
    // for the final unpack.
    ASSERT_EQ(runTool("libchs.dll", {(folder / "ROMN").string(), "64"}, folder.path()).exitCode, 0);
    const Bytes unpacked = readFile(folder / "ROMN");
    ASSERT_EQ(runTool("lib02L.dll", {"0x70", (folder / "ROMN").string(), (folder / "ROMN1").string()}, folder.path())
                  .exitCode,
              0);
    ASSERT_EQ(runTool("libchs.dll", {(folder / "ROMN1").string(), "32"}, folder.path()).exitCode, 0);
    const Bytes packed = readFile(folder / "ROMN1");
    // The first eight bytes of a packed container are its magic; the label must also survive
    // packing, at layout::kLabel.
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 8), "LVFWPACK");
    EXPECT_EQ(std::string(packed.begin() + layout::kLabel, packed.begin() + layout::kLabel + label.size()), label);

    const ToolRun unpack =
        runTool("lib02L.dll", {"0x70", (folder / "ROMN1").string(), (folder / "ROML.bin").string()}, folder.path());
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
    // Unpacking must return the checksummed unpacked container byte for byte, not just the raw
    // body.
    EXPECT_TRUE(readFile(folder / "ROML.bin") == unpacked);
    EXPECT_TRUE(unpack.err.empty());
    // The exact listing shows that no temporary file was left by any of the five runs.
    EXPECT_EQ(folderListing(folder.path()), (std::vector<std::string>{"ROML.bin", "ROMN", "ROMN1", "raw image"}));
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, ToolRoundTrip,
    ::testing::Values(SizeCase{"Empty", [] { return Bytes{}; }}, SizeCase{"OneByte", [] { return Bytes{0x42}; }},
                      SizeCase{"OneMiBRandom", [] { return randomBytes(std::size_t{1} << 20); }},
                      SizeCase{"FourMiBCompressible", [] { return compressibleBytes(std::size_t{4} << 20); }}),
    [](const auto& info) { return info.param.name; });

// Tampering after a checksum was stored must surface at the next unpack.
struct TamperCase {
    std::string name;
    // prepare may run tools and leave other files, but it must end with only "in" in the folder,
    // as the test's listing requires.
    std::function<void(const TempFolder&)> prepare;  // leaves the file to unpack in "in"
    std::string_view fault;
};

void PrintTo(const TamperCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

const std::vector<TamperCase> kTamperCases = {
    {"PackedBodyAlteredAfterChecksum32",
     [](const TempFolder& folder) {
         // Packs the container in code, then lets libchs.dll store the 32 checksum in place.
         writeFile(folder / "in", convertOrEmpty(wrapRawImage(compressibleBytes(50000), "T")));
         ASSERT_EQ(runTool("libchs.dll", {(folder / "in").string(), "32"}, folder.path()).exitCode, 0);
         Bytes packed = readFile(folder / "in");
         // Flips one bit about a third of the way into the file, counted past the header. Example:
         // a 900-byte packed file gets its change at layout::kSize + 280.
         packed[layout::kSize + packed.size() / 3 - 20] ^= 0x10;
         writeFile(folder / "in", packed);
     },
     "CRC-32 at 0x20"},
    {"UnpackedBodyAlteredAfterChecksum64",
     [](const TempFolder& folder) {
         writeFile(folder / "u", wrapRawImage(randomBytes(50000), "T"));
         ASSERT_EQ(runTool("libchs.dll", {(folder / "u").string(), "64"}, folder.path()).exitCode, 0);
         Bytes unpacked = readFile(folder / "u");
         // Flips the low bit of body byte 1234 after the 64 checksum was stored, then packs the
         // file; the change must be found when the result is unpacked.
         unpacked[layout::kSize + 1234] ^= 0x01;
         writeFile(folder / "u", unpacked);
         ASSERT_EQ(
             runTool("lib02L.dll", {"0x70", (folder / "u").string(), (folder / "in").string()}, folder.path()).exitCode,
             0);
         // Removes the intermediate file so the folder holds only "in".
         fs::remove(folder / "u");
     },
     "CRC-32 at 0x40"},
};

class Tampered : public ::testing::TestWithParam<TamperCase> {};

TEST_P(Tampered, IsRefusedWithAChecksumErrorAndNoOut)
{
    TempFolder folder;
    GetParam().prepare(folder);
    // A failed ASSERT inside prepare returns only from the lambda, so the test stops here instead
    // of running the tool on a half-made file.
    if (HasFatalFailure())
        return;
    const ToolRun run =
        runTool("lib02L.dll", {"0x70", (folder / "in").string(), (folder / "out").string()}, folder.path());
    expectOneLineNaming(run, folder / "in", "checksum error");
    EXPECT_NE(run.err.find(GetParam().fault), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "out"));
    EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"in"});
}

INSTANTIATE_TEST_SUITE_P(Firmware, Tampered, ::testing::ValuesIn(kTamperCases),
                         [](const auto& info) { return info.param.name; });

class MalformedFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, ExitsOneNamingTheFileAndRemovesAnEarlierOut)
{
    TempFolder folder;
    const Bytes input = GetParam().make();
    writeFile(folder / "in.bin", input);
    // A stale OUT from an earlier run must be removed when the input is refused.
    writeFile(folder / "out.bin", randomBytes(4000));  // a result of some earlier run
    const ToolRun run =
        runTool("lib02L.dll", {"0x70", (folder / "in.bin").string(), (folder / "out.bin").string()}, folder.path());
    // The message must contain the same text describeFault gives for the expected fault.
    expectOneLineNaming(run, folder / "in.bin", describeFault(GetParam().fault));
    EXPECT_FALSE(fs::exists(folder / "out.bin"));
    EXPECT_TRUE(readFile(folder / "in.bin") == input);
    EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"in.bin"});
}

INSTANTIATE_TEST_SUITE_P(Firmware, MalformedFile, ::testing::ValuesIn(malformedCases()),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareLib02LRaw, ImagePassesThroughUnchangedReplacingAnEarlierOut)
{
    TempFolder folder;
    // Random bytes with seed 3 are not a container, so the tool copies them as they are; an
    // earlier three-byte ROML.bin must be replaced.
    const Bytes raw = randomBytes(300000, 3);
    writeFile(folder / "a.bin", raw);
    writeFile(folder / "ROML.bin", Bytes{1, 2, 3});
    const ToolRun run =
        runTool("lib02L.dll", {"0x70", (folder / "a.bin").string(), (folder / "ROML.bin").string()}, folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(readFile(folder / "ROML.bin") == raw);
    EXPECT_TRUE(readFile(folder / "a.bin") == raw);
}

TEST(FirmwareLib02LFiles, UnreadableInputIsNamedAndLeavesNoOut)
{
    TempFolder folder;
    fs::create_directory(folder / "a folder");
    // A missing file and a folder both count as unreadable input. OUT is rewritten on each pass
    // because the failing run must remove it.
    for (const fs::path& input : {folder / "missing.bin", folder / "a folder"}) {
        writeFile(folder / "out", Bytes{9});
        const ToolRun run = runTool("lib02L.dll", {"0x70", input.string(), (folder / "out").string()}, folder.path());
        expectOneLineNaming(run, input, "cannot read");
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

TEST(FirmwareLib02LFiles, UnwritableOutIsNamed)
{
    TempFolder folder;
    writeFile(folder / "in", wrapRawImage(Bytes{1, 2, 3}));
    // The parent folder does not exist, so writing fails and nothing may be left in the folder.
    const fs::path out = folder / "no such folder" / "out";
    const ToolRun run = runTool("lib02L.dll", {"0x70", (folder / "in").string(), out.string()}, folder.path());
    expectOneLineNaming(run, out, "cannot write");
    EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"in"});
}

TEST(FirmwareLib02LFiles, SameFileAsInAndOutIsRefusedAndLeftIntact)
{
    TempFolder folder;
    const Bytes packed = convertOrEmpty(wrapRawImage(compressibleBytes(10000), "SAME"));
    writeFile(folder / "fw", packed);
    // Other spellings of the same file count as the same file.
    fs::create_symlink(folder / "fw", folder / "link to fw");
    // The same path, a symlink to it, and a path with a "." component all name the input and must
    // be refused.
    for (const fs::path& output : {folder / "fw", folder / "link to fw", folder / "." / "fw"}) {
        const ToolRun run = runTool("lib02L.dll", {"0x70", (folder / "fw").string(), output.string()}, folder.path());
        expectOneLineNaming(run, output, "the output is one of the inputs");
        EXPECT_TRUE(readFile(folder / "fw") == packed) << "a refused run must not touch the input";
        EXPECT_TRUE(fs::is_symlink(folder / "link to fw"));
    }
    EXPECT_EQ(folderListing(folder.path()), (std::vector<std::string>{"fw", "link to fw"}));
}

TEST(FirmwareLib02LWrap, MakesAnUnpackedContainerEqualToTheLibrarys)
{
    TempFolder folder;
    const Bytes raw = randomBytes(777);
    writeFile(folder / "raw", raw);
    // An empty label means no label argument; 32 bytes is accepted, while 33 is among the
    // wrong-argument cases.
    for (const std::string& label : {std::string{}, std::string("V1"), std::string(32, 'x')}) {
        std::vector<std::string> arguments = {"--wrap", (folder / "raw").string(), (folder / "wrapped").string()};
        if (!label.empty())
            arguments.push_back(label);
        const ToolRun run = runTool("lib02L.dll", arguments, folder.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(readFile(folder / "wrapped") == wrapRawImage(raw, label)) << label;
    }
}

struct ArgumentCase {
    std::string name;
    std::vector<std::string> arguments;  // "IN"/"OUT" stand for files in the folder
};

void PrintTo(const ArgumentCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

const std::vector<ArgumentCase> kWrongArgumentCases = {
    {"None", {}},
    {"HeaderLength0x71", {"0x71", "IN", "OUT"}},
    {"HeaderLengthDecimal", {"112", "IN", "OUT"}},
    {"MissingOut", {"0x70", "IN"}},
    {"ExtraArgument", {"0x70", "IN", "OUT", "more"}},
    {"WrapWithoutOut", {"--wrap", "IN"}},
    {"WrapLabelOver32Bytes", {"--wrap", "IN", "OUT", std::string(33, 'L')}},
    {"UnknownOption", {"--pack", "IN", "OUT"}},
};

class WrongArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(WrongArguments, PrintUsageExitTwoAndTouchNoFile)
{
    TempFolder folder;
    const Bytes input = wrapRawImage(Bytes{5, 6});
    const Bytes earlierOut = Bytes{7, 7, 7};
    writeFile(folder / "IN", input);
    writeFile(folder / "OUT", earlierOut);
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument == "IN" || argument == "OUT" ? (folder / argument).string() : argument);
    const ToolRun run = runTool("lib02L.dll", arguments, folder.path());
    // Exit 2 for bad arguments, unlike exit 1 for bad files; both files must come through
    // unchanged.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: lib02L.dll 0x70 IN OUT"), std::string::npos) << run.err;
    EXPECT_TRUE(readFile(folder / "IN") == input);
    EXPECT_TRUE(readFile(folder / "OUT") == earlierOut);
}

INSTANTIATE_TEST_SUITE_P(Firmware, WrongArguments, ::testing::ValuesIn(kWrongArgumentCases),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareLib02LHelp, PrintsUsageAndSucceeds)
{
    TempFolder folder;
    // --help writes its usage to stdout and exits 0, unlike the usage printed to stderr for wrong
    // arguments.
    const ToolRun run = runTool("lib02L.dll", {"--help"}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: lib02L.dll 0x70 IN OUT"), std::string::npos);
    EXPECT_NE(run.out.find("--wrap RAW OUT [LABEL]"), std::string::npos);
}

}  // namespace
}  // namespace lumvo::firmware::testing
