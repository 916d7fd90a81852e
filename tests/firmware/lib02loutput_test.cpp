// lib02L.dll and its OUT: a device node, a folder, a FIFO (also behind a
// link) is refused with one line and left as it was, even when IN is
// missing; a file-size limit gives one clean line, no leftovers and the
// earlier OUT intact.
#include "firmwarefixtures.h"
#include "toolrun.h"

#include "filesizelimit.h"
#include "filetree.h"
#include "firmware/filestore.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using lumvo::fileio::testing::makeFifo;
using lumvo::fileio::testing::makeNullDeviceNode;
using lumvo::fileio::testing::snapshot;

namespace lumvo::firmware::testing {
namespace {

// placeOut creates the non-regular OUT (or a link to one) before the run; the folder is
// snapshotted after it runs.
struct OutCase {
    std::string name;
    std::function<void(const fs::path& folder)> placeOut;  // puts something at folder/out
    // When true, IN is never written, so the expected message shows that OUT is checked before IN
    // is read.
    bool inputMissing;

    friend void PrintTo(const OutCase& outCase, std::ostream* out) { *out << outCase.name; }
};

const std::vector<OutCase> kOutCases = {
    {"DeviceNode", [](const fs::path& f) { makeNullDeviceNode(f / "out"); }, false},
    {"DeviceNodeWithInMissing", [](const fs::path& f) { makeNullDeviceNode(f / "out"); }, true},
    {"EmptyFolder", [](const fs::path& f) { fs::create_directory(f / "out"); }, false},
    {"EmptyFolderWithInMissing", [](const fs::path& f) { fs::create_directory(f / "out"); }, true},
    {"Fifo", [](const fs::path& f) { makeFifo(f / "out"); }, false},
    {"LinkToDeviceNode",
     [](const fs::path& f) {
         makeNullDeviceNode(f / "device");
         // OUT is a symlink to the device, so the check must follow the link; the snapshot also
         // shows that the link itself survives.
         fs::create_symlink(f / "device", f / "out");
     },
     false},
};

class Lib02LOut : public ::testing::TestWithParam<OutCase> {};

TEST_P(Lib02LOut, ThatIsNoRegularFileIsRefusedAndLeftAlone)
{
    TempFolder folder;
    if (!GetParam().inputMissing) {
        ASSERT_TRUE(writeFileAtomically(folder / "in", wrapRawImage(randomBytes(5000), "OUT")));
    }
    GetParam().placeOut(folder.path());
    const auto before = snapshot(folder.path());
    // Both the unpack mode (0x70) and --wrap must refuse the same OUT with the same message and
    // exit code.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"0x70", (folder / "in").string(), (folder / "out").string()},
          std::vector<std::string>{"--wrap", (folder / "in").string(), (folder / "out").string()}}) {
        const ToolRun run = runTool("lib02L.dll", arguments, folder.path());
        EXPECT_EQ(run.exitCode, 1) << arguments[0];
        EXPECT_EQ(run.err, "lib02L.dll: " + (folder / "out").string() +
                               ": cannot write the file: the output is not a regular file (a device, folder or FIFO "
                               "is never replaced)\n");
        // Comparing against the snapshot shows that nothing was created, removed or changed, OUT
        // included.
        EXPECT_EQ(snapshot(folder.path()), before) << arguments[0];
    }
}

// The case name becomes the test name, so names must stay letters, digits and underscores, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(Firmware, Lib02LOut, ::testing::ValuesIn(kOutCases),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareLib02LFileSizeLimit, FailsInOneLineLeavingTheEarlierOutAndNoTemporaryFile)
{
    TempFolder folder;
    // Random bytes barely deflate, so in either mode the output is far past the 8192-byte limit.
    ASSERT_TRUE(writeFileAtomically(folder / "in", wrapRawImage(randomBytes(100000), "BIG")));
    ASSERT_TRUE(writeFileAtomically(folder / "out", Bytes{1, 2, 3}));
    const auto before = snapshot(folder.path());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"0x70", (folder / "in").string(), (folder / "out").string()},
          std::vector<std::string>{"--wrap", (folder / "in").string(), (folder / "out").string()}}) {
        ToolRun run;
        {
            // The block ends the limit's lifetime right after the run, so later steps and the
            // snapshot are not limited. GTEST_SKIP leaves the whole test, not just this loop pass.
            FileSizeLimit limit(8192);
            if (!limit.active())
                GTEST_SKIP() << "no file-size limit on this platform";
            run = runTool("lib02L.dll", arguments, folder.path());
        }
        // Exit 1, not a death by SIGXFSZ (the shell would report 153).
        EXPECT_EQ(run.exitCode, 1) << arguments[0];
        EXPECT_EQ(run.err, "lib02L.dll: " + (folder / "out").string() +
                               ": cannot write the file: cannot write (File too large)\n");
        // An unchanged snapshot means OUT still holds {1, 2, 3} and no temporary file was left
        // behind.
        EXPECT_EQ(snapshot(folder.path()), before) << arguments[0];
    }
}

}  // namespace
}  // namespace lumvo::firmware::testing
