// readWholeFile: the whole file within the cap; a larger file, a folder, a
// device or FIFO where only files are wanted, or an endless device are
// refused with the reason, and a FIFO without a writer does not hang.
#include "fileio/cappedread.h"

#include "filetree.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace lumvo::fileio::testing {
namespace {

struct ReadCase {
    std::string name;
    std::function<fs::path(const ScratchFolder&)> place;  // makes the input, returns its path
    ReadLimit limit;
    std::optional<FileFault> refusal;  // nullopt: read whole
    std::string expectedBytes;         // when read whole

    friend void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.name; }
};

const std::string sixteenBytes = "0123456789abcdef";

fs::path fileWith(const ScratchFolder& folder, const std::string& bytes)
{
    writeBytes(folder / "input", bytes);
    return folder / "input";
}

const std::vector<ReadCase> readCases = {
    {"FileExactlyAtTheCap", [](const auto& f) { return fileWith(f, sixteenBytes); }, {16, false}, {}, sixteenBytes},
    {"EmptyFile", [](const auto& f) { return fileWith(f, ""); }, {16, false}, {}, ""},
    {"FileOneByteOverTheCap",
     [](const auto& f) { return fileWith(f, sixteenBytes + "!"); },
     {16, false},
     FileFault::LargerThanCap,
     ""},
    // Eight gibibytes of holes: refused from its size, never read.
    {"HugeSparseFile",
     [](const auto& f) {
         const fs::path path = fileWith(f, "");
         fs::resize_file(path, std::uintmax_t{8} << 30);
         return path;
     },
     {1 << 20, false},
     FileFault::LargerThanCap,
     ""},
    {"MissingFile", [](const auto& f) { return f / "missing"; }, {16, false}, FileFault::CannotOpen, ""},
    {"Folder",
     [](const auto& f) {
         fs::create_directory(f / "folder");
         return f / "folder";
     },
     {16, true},
     FileFault::NotRegularFile,
     ""},
    {"EndlessDeviceWhereOnlyFilesAreRead",
     [](const auto&) { return fs::path("/dev/zero"); },
     {1 << 20, false},
     FileFault::NotRegularFile,
     ""},
    {"EndlessDeviceCutOffPastTheCap",
     [](const auto&) { return fs::path("/dev/zero"); },
     {1 << 20, true},
     FileFault::LargerThanCap,
     ""},
    {"EmptyDevice", [](const auto&) { return fs::path("/dev/null"); }, {16, true}, {}, ""},
    {"FifoWithoutWriter",
     [](const auto& f) {
         makeFifo(f / "fifo");
         return f / "fifo";
     },
     {16, true},
     {},
     ""},
    {"FifoWhereOnlyFilesAreRead",
     [](const auto& f) {
         makeFifo(f / "fifo");
         return f / "fifo";
     },
     {16, false},
     FileFault::NotRegularFile,
     ""},
};

class CappedRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CappedRead, ReadsWholeOrRefusesWithTheReason)
{
    const ReadCase& readCase = GetParam();
    ScratchFolder folder;
    const fs::path input = readCase.place(folder);
    const ReadOutcome outcome = readWholeFile(input, readCase.limit);
    if (!readCase.refusal) {
        ASSERT_FALSE(outcome.problem) << describeProblem(*outcome.problem);
        EXPECT_EQ(std::string(outcome.bytes.begin(), outcome.bytes.end()), readCase.expectedBytes);
        return;
    }
    ASSERT_TRUE(outcome.problem);
    EXPECT_EQ(outcome.problem->fault, *readCase.refusal) << describeProblem(*outcome.problem);
    EXPECT_EQ(outcome.problem->path, input);
    EXPECT_TRUE(outcome.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(FileIo, CappedRead, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return info.param.name; });

TEST(FileIoRead, ReasonsCarryTheCapAndTheSystemsWords)
{
    ScratchFolder folder;
    writeBytes(folder / "big", sixteenBytes);
    const ReadOutcome tooBig = readWholeFile(folder / "big", {15, false});
    ASSERT_TRUE(tooBig.problem);
    EXPECT_EQ(describeProblem(*tooBig.problem), (folder / "big").string() + ": larger than the 15-byte limit");
    const ReadOutcome missing = readWholeFile(folder / "missing", {15, false});
    ASSERT_TRUE(missing.problem);
    EXPECT_EQ(describeFault(*missing.problem), "cannot open (No such file or directory)");
}

}  // namespace
}  // namespace lumvo::fileio::testing
