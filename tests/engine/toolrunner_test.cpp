// Running the contract tools: argument vectors word for word, one argument
// per path whatever characters it holds, D as working directory, and the
// result for normal exits, failures, crashes and missing tools.
#include "engine/toolcontracts.h"
#include "engine/tooldirectory.h"
#include "engine/toolrunner.h"

#include "picturefiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <thread>

using namespace lumvo::engine;

namespace {

// A folder name with a space, quotes and characters a shell would act on.
const QString kAwkwardFolder = QStringLiteral("D with space 'q' \"dq\" $HOME;&|");

// The expected vectors keep each path as one list element even though D contains a space. Pack
// names its input ROMN bare, so that input is relative to the working directory, while its output
// ROMN1 is spelled out in full.
TEST(ToolContracts, ArgumentVectorsForFolderWithSpace)
{
    const QString d = QStringLiteral("/tmp/Lumvo Program");
    const QString firmware = QStringLiteral("/tmp/Lumvo Program/BIN/my player.bin");
    EXPECT_EQ(unpackArguments(d, firmware), QStringList({"0x70", firmware, "/tmp/Lumvo Program/ROML.bin"}));
    EXPECT_EQ(checksumUnpackedArguments(d), QStringList({"/tmp/Lumvo Program/ROMN", "64"}));
    EXPECT_EQ(packArguments(d), QStringList({"0x70", "ROMN", "/tmp/Lumvo Program/ROMN1"}));
    EXPECT_EQ(checksumPackedArguments(d), QStringList({"/tmp/Lumvo Program/ROMN1", "32"}));
    EXPECT_EQ(encoderArguments(), QStringList({"Mpgcfg.ini"}));
}

// Each test gets a fresh temporary base holding D, named kAwkwardFolder, so every path handed to a
// tool carries spaces, quotes and shell characters.
class ToolRunner : public testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp ends the test before its body runs, so no test works in a
        // folder that was not made.
        ASSERT_TRUE(base.isValid());
        ASSERT_TRUE(QDir(base.path()).mkdir(kAwkwardFolder));
        programDirectory = base.filePath(kAwkwardFolder);
    }

    // Puts the stand-in program into D under a tool's file name.
    void installStandIn(const QString& toolFileName)
    {
        // ENGINE_TOOL_STANDIN is a path the build supplies. QFile::copy does not overwrite an
        // existing file, so each tool name can be installed only once per test.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_TOOL_STANDIN), toolPath(toolFileName)));
    }

    void setMode(const QByteArray& mode) { ASSERT_TRUE(writeTestFile(programDirectory + "/standin-mode", mode)); }

    QString toolPath(const QString& toolFileName) const { return programDirectory + "/" + toolFileName; }
    // A Workspace built from D alone looks its tools up in D itself, as the toolPath check near
    // the end confirms.
    Workspace workspace() const { return Workspace(programDirectory); }

    // What the stand-in saw: its working directory, then argv[0], argv[1], ...
    QStringList recorded() const
    {
        QFile record(programDirectory + "/standin-record");
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(record.readAll()).split(u'\n');
        // split on text ending in a line break leaves a trailing empty piece: "a\nb\n" gives
        // {"a","b",""}, and removeLast drops the "". An empty argument in the middle survives,
        // because only the last piece is removed.
        lines.removeLast();  // after the final line break
        return lines;
    }

    QTemporaryDir base;
    QString programDirectory;
};

// The arguments include "" and "*", which a shell would drop or expand. The working directory is
// compared in canonical form, while argv[0] is expected exactly as the path was built.
TEST_F(ToolRunner, PassesEachArgumentWholeAndRunsInProgramDirectory)
{
    installStandIn("Lumvo.dll");
    const QStringList arguments = {"plain", "with space", "'single'", "\"double\"", "$HOME", "a;b&c|d", "*", ""};
    EXPECT_TRUE(runToolForOutcome(workspace(), "Lumvo.dll", arguments).succeeded);
    EXPECT_EQ(recorded(),
              QStringList({QFileInfo(programDirectory).canonicalFilePath(), toolPath("Lumvo.dll")}) + arguments);
}

struct ContractCase {
    const char* label;
    const char* toolFileName;
    std::function<ToolRun(const QString& programDirectory, const QString& firmwarePath)> run;
    std::function<QStringList(const QString& programDirectory, const QString& firmwarePath)> expectedArguments;
    // PrintTo makes gtest print only the label for a failing parameter, instead of the raw bytes
    // of the struct.
    friend void PrintTo(const ContractCase& c, std::ostream* out) { *out << c.label; }
};

class ToolContractRuns
    : public ToolRunner
    , public testing::WithParamInterface<ContractCase> {};

TEST_P(ToolContractRuns, RunsItsToolWithItsArgumentVector)
{
    const ContractCase& c = GetParam();
    installStandIn(c.toolFileName);
    const QString firmware = programDirectory + "/BIN/old firmware $1.bin";
    EXPECT_TRUE(c.run(programDirectory, firmware).succeeded);
    const QStringList seen = recorded();
    // This ASSERT stops the test before seen[0] and seen[1] index a list that is too short.
    ASSERT_GE(seen.size(), 2);
    // The working directory, the program path and the remaining arguments are checked apart, so a
    // mismatch shows which part differs.
    EXPECT_EQ(seen[0], QFileInfo(programDirectory).canonicalFilePath());
    EXPECT_EQ(seen[1], toolPath(c.toolFileName));
    EXPECT_EQ(seen.mid(2), c.expectedArguments(programDirectory, firmware));
}

// The final lambda names each instance by its label, so a failing case reads as
// ToolContractRuns.RunsItsToolWithItsArgumentVector/Unpack.
INSTANTIATE_TEST_SUITE_P(
    Contracts, ToolContractRuns,
    testing::Values(
        ContractCase{"Unpack", "lib02L.dll",
                     [](const QString& d, const QString& firmware) { return unpackFirmware(Workspace(d), firmware); },
                     [](const QString& d, const QString& firmware) {
                         return QStringList({"0x70", firmware, d + "/ROML.bin"});
                     }},
        ContractCase{"ChecksumUnpacked", "libchs.dll",
                     [](const QString& d, const QString&) { return checksumUnpackedImage(Workspace(d)); },
                     [](const QString& d, const QString&) {
                         return QStringList({d + "/ROMN", "64"});
                     }},
        ContractCase{"Pack", "lib02L.dll",
                     [](const QString& d, const QString&) { return packUnpackedImage(Workspace(d)); },
                     [](const QString& d, const QString&) {
                         // This vector matches only when the tool runs in d, because ROMN is
                         // passed without a folder.
                         return QStringList({"0x70", "ROMN", d + "/ROMN1"});
                     }},
        ContractCase{"ChecksumPacked", "libchs.dll",
                     [](const QString& d, const QString&) { return checksumPackedImage(Workspace(d)); },
                     [](const QString& d, const QString&) {
                         return QStringList({d + "/ROMN1", "32"});
                     }},
        ContractCase{"Encode", "Lumvo.dll", [](const QString& d, const QString&) { return runEncoder(Workspace(d)); },
                     [](const QString&, const QString&) { return QStringList({"Mpgcfg.ini"}); }}),
    [](const testing::TestParamInfo<ContractCase>& info) { return info.param.label; });

// mode is the text written to standin-mode, and succeeds is the expected value of
// ToolRun::succeeded.
struct OutcomeCase {
    const char* label;
    QByteArray mode;
    bool succeeds;
    friend void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.label; }
};

class ToolOutcomes
    : public ToolRunner
    , public testing::WithParamInterface<OutcomeCase> {};

TEST_P(ToolOutcomes, SucceedsOnlyOnANormalExitWithCodeZero)
{
    installStandIn("libchs.dll");
    setMode(GetParam().mode);
    EXPECT_EQ(runToolForOutcome(workspace(), "libchs.dll", {"x"}).succeeded, GetParam().succeeds);
    EXPECT_FALSE(recorded().isEmpty()) << "the stand-in did not run";
}

TEST_F(ToolRunner, FailureCarriesTheToolsLastMessageLine)
{
    installStandIn("lib02L.dll");
    setMode("say and exit 1");
    const ToolRun run = runToolForOutcome(workspace(), "lib02L.dll", {"x"});
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.failure.kind, FailureKind::ToolFailed);
    EXPECT_EQ(run.failure.subject, QStringLiteral("lib02L.dll"));
    // The expected detail is the tool's last message line, word for word. The subject names the
    // tool file alone, not its path.
    EXPECT_EQ(run.failure.detail, QStringLiteral("lib02L.dll: x: the reason"));
}

TEST_F(ToolRunner, StandardOutputIsKeptForTheCallerApartFromTheErrorOutput)
{
    installStandIn("Lumvo.dll");
    setMode("report");
    const ToolRun run = runToolForOutcome(workspace(), "Lumvo.dll", {"x"});
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output, QStringLiteral("first line\nsoftened: the report\n"));
    EXPECT_FALSE(run.failure.failed());
}

#ifdef Q_OS_LINUX
// A killed program takes its tool with it: the tool is started with SIGKILL
// as the signal it gets when its parent thread ends.
TEST_F(ToolRunner, AToolEndsWithTheProgramThatStartedIt)
{
    installStandIn("lib02L.dll");
    setMode("report death signal");
    ASSERT_TRUE(runToolForOutcome(workspace(), "lib02L.dll", {"x"}).succeeded);
    QFile seen(programDirectory + "/standin-death-signal");
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    // The file holds the number as text, and toInt yields 0 for text it cannot parse, which never
    // equals SIGKILL.
    EXPECT_EQ(seen.readAll().toInt(), SIGKILL);
}
#endif

// A stop requested while a tool runs ends the tool, not only the wait for
// it: the stand-in waits for a "go" that never comes and is killed before it
// could end by itself.
TEST_F(ToolRunner, AStopEndsTheRunningTool)
{
    installStandIn("Lumvo.dll");
    setMode("wait for go");
    const Workspace stoppable = workspace();
    ToolRun run;
    // The run happens on its own thread because runToolForOutcome blocks until the tool ends. run
    // is captured by reference and read only after join.
    std::thread runner([&] { run = runToolForOutcome(stoppable, "Lumvo.dll", {"x"}); });
    // The stand-in has started once it has written its record.
    QElapsedTimer waited;
    waited.start();
    // The loop polls every 10 ms for up to 20 s, so the stop reaches a tool that is already
    // running. If the time runs out, the stop is requested anyway.
    while (!QFile::exists(programDirectory + "/standin-record") && waited.elapsed() < 20000)
        QThread::msleep(10);
    // The stop is requested through a const Workspace, so requestStop is callable on the const
    // copy that the runner thread also holds.
    stoppable.stop.requestStop();
    runner.join();
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.failure.kind, FailureKind::Stopped);
    EXPECT_EQ(run.failure.subject, QStringLiteral("Lumvo.dll"));
    // The test takes the absence of standin-ended as proof that the tool was killed before it
    // reached its own end.
    EXPECT_FALSE(QFile::exists(programDirectory + "/standin-ended")) << "the tool ran to its end";
}

TEST_F(ToolRunner, AStopRequestedBeforeTheRunStartsNoTool)
{
    installStandIn("Lumvo.dll");
    setMode("wait for go");
    const Workspace stopped = workspace();
    // The stop is requested before the call, and the missing record shows that no process was
    // launched at all.
    stopped.stop.requestStop();
    const ToolRun run = runToolForOutcome(stopped, "Lumvo.dll", {"x"});
    EXPECT_EQ(run.failure.kind, FailureKind::Stopped);
    EXPECT_FALSE(QFile::exists(programDirectory + "/standin-record")) << "the tool was started";
}

TEST_F(ToolRunner, FailureWithoutMessageNamesToolAndExitCode)
{
    installStandIn("libchs.dll");
    setMode("exit 3");
    const ToolRun run = runToolForOutcome(workspace(), "libchs.dll", {"x"});
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.failure.kind, FailureKind::ToolFailed);
    // In mode "exit 3" the tool prints nothing, so the detail falls back to naming the exit code.
    EXPECT_EQ(run.failure.detail, QStringLiteral("exit code 3"));
}

TEST_F(ToolRunner, AMissingToolIsToldApartFromAFailingOne)
{
    const ToolRun run = runToolForOutcome(workspace(), "Lumvo.dll", encoderArguments());
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.failure.kind, FailureKind::ToolMissing);
    EXPECT_EQ(run.failure.subject, QStringLiteral("Lumvo.dll"));
}

// The Crash row expects failure for a run ended by a signal, which reports no exit code.
INSTANTIATE_TEST_SUITE_P(Outcomes, ToolOutcomes,
                         testing::Values(OutcomeCase{"ExitZero", "exit 0", true},
                                         OutcomeCase{"ExitThree", "exit 3", false},
                                         OutcomeCase{"Crash", "crash", false}),
                         [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.label; });

TEST_F(ToolRunner, AMissingToolFails)
{
    EXPECT_FALSE(runToolForOutcome(workspace(), "Lumvo.dll", encoderArguments()).succeeded);
    // The contract wrapper runEncoder must fail in the same way as the plain run.
    EXPECT_FALSE(runEncoder(workspace()).succeeded);
}

// Tools kept in a folder of their own run in the workspace's folder, and two
// workspaces with their own tools run side by side on two threads, each
// with its tool in its folder; without a tool folder the tools are in D.
TEST_F(ToolRunner, EachWorkspaceRunsItsOwnToolsInItsOwnFolder)
{
    // This local base shadows the fixture's member. The fixture's D is still used as the first
    // workspace's folder.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString firstTools = base.filePath("first tools");
    const QString secondTools = base.filePath("second tools");
    const QString secondFolder = base.filePath("second work folder");
    for (const QString& folder : {firstTools, secondTools, secondFolder})
        ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& folder : {firstTools, secondTools})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_TOOL_STANDIN), folder + "/Lumvo.dll"));

    bool firstRan = false;
    bool secondRan = false;
    // Both threads run at once, and each writes only its own bool. The bools are read only after
    // both joins.
    std::thread first([&] {
        firstRan = runToolForOutcome(Workspace{programDirectory, firstTools}, "Lumvo.dll", {"x"}).succeeded;
    });
    std::thread second([&] {
        secondRan = runToolForOutcome(Workspace{secondFolder, secondTools}, "Lumvo.dll", {"y"}).succeeded;
    });
    first.join();
    second.join();
    ASSERT_TRUE(firstRan);
    ASSERT_TRUE(secondRan);
    // The first record lands in D, its working folder, even though the program itself came from
    // firstTools.
    EXPECT_EQ(recorded(),
              QStringList({QFileInfo(programDirectory).canonicalFilePath(), firstTools + "/Lumvo.dll", "x"}));
    QFile secondRecord(secondFolder + "/standin-record");
    ASSERT_TRUE(secondRecord.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the trailing empty piece that recorded() removes by hand.
    EXPECT_EQ(QString::fromLocal8Bit(secondRecord.readAll()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({QFileInfo(secondFolder).canonicalFilePath(), secondTools + "/Lumvo.dll", "y"}));

    // With only a folder given, toolPath resolves inside that folder, where no Lumvo.dll exists,
    // hence ToolMissing below.
    EXPECT_EQ(Workspace(programDirectory).toolPath("Lumvo.dll"), programDirectory + "/Lumvo.dll");
    EXPECT_EQ(runToolForOutcome(Workspace(programDirectory), "Lumvo.dll", {"z"}).failure.kind,
              FailureKind::ToolMissing);
}

#ifdef Q_OS_LINUX
// The large-buffer tunables reach every tool; what the user set stays as set.
TEST_F(ToolRunner, ToolsGetTheLargeBufferTunablesWithoutLosingTheUsers)
{
    installStandIn("libchs.dll");
    // Both the value and whether the variable was set at all are saved, because an empty value and
    // an unset variable differ for the restore at the end.
    const QByteArray earlier = qgetenv("GLIBC_TUNABLES");
    const bool wasSet = qEnvironmentVariableIsSet("GLIBC_TUNABLES");
    const struct {
        const char* user;  // nullptr: unset
        const char* seen;
    } cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.top_pad=33554432"},
        {"glibc.malloc.check=0",
         "glibc.malloc.check=0:glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.top_pad="
         "33554432"},
        {"glibc.malloc.hugetlb=0:glibc.malloc.top_pad=0",
         "glibc.malloc.hugetlb=0:glibc.malloc.top_pad=0:glibc.malloc.mmap_threshold=33554432"},
    };
    // Each row pairs the user's setting, or unset, with the exact string the tool must see. The
    // user's entries come first, and built-in entries are appended only for keys the user left
    // out: with hugetlb=0 and top_pad=0 set, only mmap_threshold is added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user ? c.user : "unset");
        if (c.user)
            qputenv("GLIBC_TUNABLES", c.user);
        else
            qunsetenv("GLIBC_TUNABLES");
        EXPECT_TRUE(runToolForOutcome(workspace(), "libchs.dll", {}).succeeded);
        QFile seen(programDirectory + "/standin-tunables");
        ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
        EXPECT_EQ(seen.readAll(), QByteArray(c.seen));
    }
    // The environment is restored to its state before the test, so later tests in the process are
    // unaffected.
    if (wasSet)
        qputenv("GLIBC_TUNABLES", earlier);
    else
        qunsetenv("GLIBC_TUNABLES");
}
#endif

TEST(BundledToolDirectory, BesideTheExecutableElseInThePackageFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath("bin");
    const QString libexec = prefix.filePath("libexec/lumvo");
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(libexec));
    // The lookup order shown is bin if it holds Lumvo.dll, else libexec/lumvo if that folder does,
    // else bin.
    EXPECT_EQ(bundledToolDirectory(bin), bin) << "no tools anywhere: the executable's folder";
    ASSERT_TRUE(writeTestFile(libexec + "/Lumvo.dll", "tool"));
    // The libexec result is compared in native separators, while the bin results are compared
    // exactly as passed in.
    EXPECT_EQ(bundledToolDirectory(bin), QDir::toNativeSeparators(libexec));
    ASSERT_TRUE(writeTestFile(bin + "/Lumvo.dll", "tool"));
    EXPECT_EQ(bundledToolDirectory(bin), bin) << "a portable program's own tools come first";
}

TEST_F(ToolRunner, AToolFileThatCannotBeExecutedFails)
{
    // A text file under the tool's name exists, so this is not the missing-tool case, yet it
    // cannot be run. Only the failure is checked, not its kind.
    ASSERT_TRUE(writeTestFile(toolPath("lib02L.dll"), "not a program"));
    EXPECT_FALSE(unpackFirmware(workspace(), programDirectory + "/a.bin").succeeded);
}

}  // namespace
