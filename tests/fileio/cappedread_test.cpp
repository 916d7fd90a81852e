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

const std::string kSixteenBytes = "0123456789abcdef";

// Longer than the pieces the file is read in (1 MiB), and not a multiple of them.
std::string severalPieces()
{
    std::string bytes((std::size_t{5} << 19) + 3, '\0');
    for (std::size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>((at * 131) >> 7);
    return bytes;
}

fs::path fileWith(const ScratchFolder& folder, const std::string& bytes)
{
    writeBytes(folder / "input", bytes);
    return folder / "input";
}

const std::vector<ReadCase> kReadCases = {
    {"FileExactlyAtTheCap", [](const auto& f) { return fileWith(f, kSixteenBytes); }, {16, false}, {}, kSixteenBytes},
    {"EmptyFile", [](const auto& f) { return fileWith(f, ""); }, {16, false}, {}, ""},
    {"FileOfSeveralPieces",
     [](const auto& f) { return fileWith(f, severalPieces()); },
     {std::uint64_t{4} << 20, false},
     {},
     severalPieces()},
    {"FileOneByteOverTheCap",
     [](const auto& f) { return fileWith(f, kSixteenBytes + "!"); },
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

INSTANTIATE_TEST_SUITE_P(FileIo, CappedRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

// A regular file can hold more than its size says (it grew while read, or
// the system makes it up as it is read): the read goes on to its real end.
TEST(FileIoRead, RegularFileLongerThanItsSizeIsReadToItsEnd)
{
    const fs::path status = "/proc/self/status";
    std::error_code error;
    if (!fs::is_regular_file(status, error) || fs::file_size(status, error) != 0)
        GTEST_SKIP() << "no regular file whose size is 0 but whose content is not";
    const ReadOutcome outcome = readWholeFile(status, {1 << 20, false});
    ASSERT_FALSE(outcome.problem) << describeProblem(*outcome.problem);
    const std::string text(outcome.bytes.begin(), outcome.bytes.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("\nPid:"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(FileIoRead, ReasonsCarryTheCapAndTheSystemsWords)
{
    ScratchFolder folder;
    writeBytes(folder / "big", kSixteenBytes);
    const ReadOutcome tooBig = readWholeFile(folder / "big", {15, false});
    ASSERT_TRUE(tooBig.problem);
    EXPECT_EQ(describeProblem(*tooBig.problem), (folder / "big").string() + ": larger than the 15-byte limit");
    const ReadOutcome missing = readWholeFile(folder / "missing", {15, false});
    ASSERT_TRUE(missing.problem);
    EXPECT_EQ(describeFault(*missing.problem), "cannot open (No such file or directory)");
}

}  // namespace
}  // namespace lumvo::fileio::testing
