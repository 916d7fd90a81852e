// writeFileAtomically and checkOutputTarget: a regular or missing output gets
// exactly the new bytes; a device, folder, FIFO (also behind a link) or one of
// the inputs is refused with nothing changed; a failed write (file-size limit,
// missing folder) leaves the earlier output and no temporary file behind.
#include "fileio/atomicwrite.h"

#include "filesizelimit.h"
#include "filetree.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace lumvo::fileio::testing {
namespace {

const std::string kNewBytes = "the new output";

// The span views the string's bytes without copying them, so it stays valid only while text lives.
// kNewBytes is a global.
std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct OutputCase {
    std::string name;
    std::function<fs::path(const ScratchFolder&)> place;  // prepares the folder, returns the output path
    std::optional<FileFault> refusal;                     // nullopt: the output is written

    friend void PrintTo(const OutputCase& outputCase, std::ostream* out) { *out << outputCase.name; }
};

// Each row runs in its own fresh ScratchFolder. InMissingFolder expects CannotCreateTemporary,
// because the temporary file cannot be made beside an output whose folder does not exist.
const std::vector<OutputCase> kOutputCases = {
    {"Missing", [](const auto& f) { return f / "out"; }, {}},
    {"EarlierRegularFile",
     [](const auto& f) {
         writeBytes(f / "out", "an earlier, longer output");
         return f / "out";
     },
     {}},
    // The link goes, its target stays as it was.
    {"LinkToRegularFile",
     [](const auto& f) {
         writeBytes(f / "target", "target");
         fs::create_symlink(f / "target", f / "out");
         return f / "out";
     },
     {}},
    {"DeviceNode",
     [](const auto& f) {
         makeNullDeviceNode(f / "out");
         return f / "out";
     },
     FileFault::OutputNotRegularFile},
    {"EmptyFolder",
     [](const auto& f) {
         fs::create_directory(f / "out");
         return f / "out";
     },
     FileFault::OutputNotRegularFile},
    {"Fifo",
     [](const auto& f) {
         makeFifo(f / "out");
         return f / "out";
     },
     FileFault::OutputNotRegularFile},
    {"LinkToDeviceNode",
     [](const auto& f) {
         makeNullDeviceNode(f / "device");
         fs::create_symlink(f / "device", f / "out");
         return f / "out";
     },
     FileFault::OutputNotRegularFile},
    {"InMissingFolder", [](const auto& f) { return f / "no such folder" / "out"; }, FileFault::CannotCreateTemporary},
};

class AtomicOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(AtomicOutput, IsWrittenWholeOrRefusedWithNothingChanged)
{
    const OutputCase& outputCase = GetParam();
    ScratchFolder folder;
    const fs::path output = outputCase.place(folder);
    // The snapshot is taken after place(), so the expected state already includes whatever the row
    // prepared.
    auto expected = snapshot(folder.path());
    const FileOutcome outcome = writeFileAtomically(output, bytesOf(kNewBytes));
    // A FileOutcome holding a value means a problem was reported, and an empty one means the
    // output was written.
    if (outcome) {
        ASSERT_TRUE(outputCase.refusal) << describeProblem(*outcome);
        EXPECT_EQ(outcome->fault, *outputCase.refusal) << describeProblem(*outcome);
        // The reported path is the output as given, even when it is a link.
        EXPECT_EQ(outcome->path, output);
    } else {
        ASSERT_FALSE(outputCase.refusal) << "written where it should be refused";
        // On success only the output's entry changes, to the new bytes. Any other difference, a
        // leftover temporary file included, makes the snapshots unequal.
        expected[output.filename().string()] = fileSummary(kNewBytes);
    }
    EXPECT_EQ(snapshot(folder.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(FileIo, AtomicOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return info.param.name; });

// writeNewFileAtomically never replaces: whatever holds the name (a file, a
// link, even one that points nowhere, a FIFO) is left as it was and the
// outcome says the output exists; no temporary file is left.
const std::vector<OutputCase> kNewFileCases = {
    {"Missing", [](const auto& f) { return f / "out"; }, {}},
    {"RegularFile",
     [](const auto& f) {
         writeBytes(f / "out", "earlier");
         return f / "out";
     },
     FileFault::OutputExists},
    {"LinkToRegularFile",
     [](const auto& f) {
         writeBytes(f / "target", "target");
         fs::create_symlink(f / "target", f / "out");
         return f / "out";
     },
     FileFault::OutputExists},
    {"DanglingLink",
     [](const auto& f) {
         fs::create_symlink(f / "nowhere", f / "out");
         return f / "out";
     },
     FileFault::OutputExists},
    {"Fifo",
     [](const auto& f) {
         makeFifo(f / "out");
         return f / "out";
     },
     FileFault::OutputExists},
    {"InMissingFolder", [](const auto& f) { return f / "no such folder" / "out"; }, FileFault::CannotCreateTemporary},
};

class NewOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(NewOutput, IsWrittenOnlyWhereTheNameIsFree)
{
    const OutputCase& outputCase = GetParam();
    ScratchFolder folder;
    const fs::path output = outputCase.place(folder);
    auto expected = snapshot(folder.path());
    // The checks have the same shape as AtomicOutput, but writeNewFileAtomically is expected to
    // refuse any existing name with OutputExists.
    const FileOutcome outcome = writeNewFileAtomically(output, bytesOf(kNewBytes));
    if (outcome) {
        ASSERT_TRUE(outputCase.refusal) << describeProblem(*outcome);
        EXPECT_EQ(outcome->fault, *outputCase.refusal) << describeProblem(*outcome);
    } else {
        ASSERT_FALSE(outputCase.refusal) << "written where it should be refused";
        expected[output.filename().string()] = fileSummary(kNewBytes);
    }
    EXPECT_EQ(snapshot(folder.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(FileIo, NewOutput, ::testing::ValuesIn(kNewFileCases),
                         [](const auto& info) { return info.param.name; });

// Earlier writers used the fixed name OUTPUT.tmp; a link placed there must
// not receive the bytes.
TEST(FileIoWrite, LinkAtTheOldFixedTemporaryNameIsNotFollowed)
{
    ScratchFolder folder;
    writeBytes(folder / "victim", "not yours");
    fs::create_symlink(folder / "victim", folder / "out.tmp");
    // An empty outcome means the write succeeded even with a link sitting at out.tmp.
    ASSERT_FALSE(writeFileAtomically(folder / "out", bytesOf(kNewBytes)));
    EXPECT_EQ(readBytes(folder / "victim"), "not yours");
    EXPECT_TRUE(fs::is_symlink(folder / "out.tmp"));
    EXPECT_EQ(readBytes(folder / "out"), kNewBytes);
    // The three entries are victim, the out.tmp link and out, so any extra entry is a leftover
    // temporary file.
    EXPECT_EQ(snapshot(folder.path()).size(), 3u) << "a temporary file was left";
}

TEST(FileIoWrite, FileSizeLimitFailsCleanlyKeepingTheEarlierOutput)
{
    ScratchFolder folder;
    writeBytes(folder / "out", "earlier output");
    const auto before = snapshot(folder.path());
    // 64 KiB against a 4096-byte limit guarantees the write exceeds the limit.
    const std::string large(64 * 1024, 'x');
    FileOutcome outcome;
    {
        // The block ends the limit's lifetime before the snapshot is read, and GTEST_SKIP inside
        // it returns from the test on platforms without a limit.
        FileSizeLimit limit(4096);
        if (!limit.active())
            GTEST_SKIP() << "no file-size limit on this platform";
        outcome = writeFileAtomically(folder / "out", bytesOf(large));
    }
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->fault, FileFault::WriteError);
    // The fault text is expected exactly, system message in parentheses included.
    EXPECT_EQ(describeFault(*outcome), "cannot write (File too large)");
    EXPECT_EQ(snapshot(folder.path()), before);
}

struct SameFileCase {
    std::string name;
    std::function<fs::path(const ScratchFolder&)> spellOutput;  // another name for (or a file other than) "input"
    bool refused;

    friend void PrintTo(const SameFileCase& sameFileCase, std::ostream* out) { *out << sameFileCase.name; }
};

// Only the byte-equal copy is accepted, so sameness is judged by which file a path reaches, not by
// its bytes or its spelling.
const std::vector<SameFileCase> kSameFileCases = {
    {"SamePath", [](const auto& f) { return f / "input"; }, true},
    {"DotSegments", [](const auto& f) { return f / "sub" / ".." / "." / "input"; }, true},
    {"SymbolicLink",
     [](const auto& f) {
         fs::create_symlink(f / "input", f / "link");
         return f / "link";
     },
     true},
    {"HardLink",
     [](const auto& f) {
         fs::create_hard_link(f / "input", f / "hard");
         return f / "hard";
     },
     true},
    {"CopyWithTheSameBytes",
     [](const auto& f) {
         fs::copy_file(f / "input", f / "copy");
         return f / "copy";
     },
     false},
};

class OutputAgainstInputs : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(OutputAgainstInputs, TheSameFileByAnyNameIsRefused)
{
    ScratchFolder folder;
    fs::create_directory(folder / "sub");
    writeBytes(folder / "other input", "other");
    writeBytes(folder / "input", "input");
    const fs::path output = GetParam().spellOutput(folder);
    // The inputs include a path that does not exist, which must not cause a refusal by itself.
    // "input" is listed last, so the check must look past the other entries.
    const std::vector<fs::path> inputs{folder / "other input", folder / "missing input", folder / "input"};
    const auto before = snapshot(folder.path());
    const FileOutcome outcome = checkOutputTarget(output, inputs);
    EXPECT_EQ(outcome.has_value(), GetParam().refused);
    if (outcome) {
        EXPECT_EQ(outcome->fault, FileFault::OutputIsInput);
    }
    // checkOutputTarget must leave the folder exactly as it found it, whether or not it refuses.
    EXPECT_EQ(snapshot(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(FileIo, OutputAgainstInputs, ::testing::ValuesIn(kSameFileCases),
                         [](const auto& info) { return info.param.name; });

TEST(FileIoWrite, RemovingAnEarlierOutputTakesOnlyAFileOrALink)
{
    ScratchFolder folder;
    writeBytes(folder / "file", "earlier");
    writeBytes(folder / "target", "target");
    fs::create_symlink(folder / "target", folder / "link");
    fs::create_directory(folder / "folder");
    makeFifo(folder / "fifo");
    makeNullDeviceNode(folder / "device");
    // An empty result is expected for every name, including the missing one and the kinds that
    // must be kept.
    for (const char* name : {"file", "link", "folder", "fifo", "device", "missing"})
        EXPECT_FALSE(removeEarlierOutput(folder / name)) << name;
    const auto after = snapshot(folder.path());
    // The file and the link are gone, while the link's target keeps its bytes and the folder, FIFO
    // and device remain.
    EXPECT_EQ(after.count("file") + after.count("link"), 0u);
    EXPECT_EQ(after.at("target"), fileSummary("target"));
    EXPECT_EQ(after.at("folder"), "folder");
    EXPECT_EQ(after.at("fifo"), "fifo");
    EXPECT_EQ(after.at("device"), "character device");
}

}  // namespace
}  // namespace lumvo::fileio::testing
