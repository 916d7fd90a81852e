// An item's outputs are all written or none: an extraction whose last output
// cannot be written leaves none of its others behind (and an earlier file
// that --force would have replaced as it was), so a rerun once the cause is
// gone needs no --force. And what a killed writer left beside an output is
// removed by the next run that writes it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "clifixture.h"

#include <functional>

namespace {

const QString kStream = QStringLiteral("out/mpg/DVD1.mpg");
const QString kArray = QStringLiteral("out/c/Lumvo_DVD1.c");
const QString kPicture = QStringLiteral("out/png/DVD1.png");

struct FailedOutputCase {
    std::string name;
    std::function<void(const CliFixture&)> placeCause;   // keeps the picture from being written
    std::function<void(const CliFixture&)> removeCause;  // lets it be written
    QByteArray earlierStream;                            // an earlier DVD1.mpg, or none when empty
    bool force;

    friend void PrintTo(const FailedOutputCase& failedCase, std::ostream* out) { *out << failedCase.name; }
};

void makeFolderAtPictureName(const CliFixture& fx)
{
    ASSERT_TRUE(QDir().mkpath(fx.path(kPicture)));
}

void removeFolderAtPictureName(const CliFixture& fx)
{
    ASSERT_TRUE(QDir().rmdir(fx.path(kPicture)));
}

const std::vector<FailedOutputCase> kFailedOutputCases = {
    // The picture's folder cannot be made: a file holds its name.
    {"PictureFolderIsAFile",
     [](const CliFixture& fx) {
         ASSERT_TRUE(QDir().mkpath(fx.path(QStringLiteral("out"))));
         fx.write(QStringLiteral("out/png"), "a file");
     },
     [](const CliFixture& fx) { ASSERT_TRUE(QFile::remove(fx.path(QStringLiteral("out/png")))); },
     {},
     false},
    // --force never replaces a folder.
    {"PictureNameIsAFolder", makeFolderAtPictureName, removeFolderAtPictureName, {}, true},
    {"EarlierStreamIsKept", makeFolderAtPictureName, removeFolderAtPictureName, "earlier stream", true},
};

class CliExtractOutputs : public testing::TestWithParam<FailedOutputCase> {
protected:
    void SetUp() override { ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/DVD1.bin"), true).isEmpty()); }
    void TearDown() override { EXPECT_EQ(fx.temporaryLeftovers(), QStringList()); }

    CliRun extract(bool force) const
    {
        QStringList arguments{QStringLiteral("extract"), QStringLiteral("fw/DVD1.bin"), QStringLiteral("--mpg"),
                              QStringLiteral("out/mpg"), QStringLiteral("--c"),         QStringLiteral("out/c"),
                              QStringLiteral("--png"),   QStringLiteral("out/png")};
        if (force)
            arguments << QStringLiteral("--force");
        return fx.run(arguments);
    }

    CliFixture fx;
};

TEST_P(CliExtractOutputs, AFailedOutputLeavesNoneOfTheOthers)
{
    const FailedOutputCase& failedCase = GetParam();
    const bool earlier = !failedCase.earlierStream.isEmpty();
    if (earlier)
        fx.write(kStream, failedCase.earlierStream);
    failedCase.placeCause(fx);

    const CliRun failed = extract(failedCase.force);
    EXPECT_EQ(failed.exitCode, 1) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains(QStringLiteral("DVD1.bin: "))) << failed.err.toStdString();
    EXPECT_FALSE(fx.exists(kArray));
    if (earlier) {
        EXPECT_EQ(fx.read(kStream), failedCase.earlierStream);
    } else {
        EXPECT_FALSE(fx.exists(kStream));
    }
    // No temporary file is left beside any output either.
    for (const QString& folder : {QStringLiteral("out/mpg"), QStringLiteral("out/c")})
        EXPECT_EQ(QDir(fx.path(folder)).entryList(QDir::Files | QDir::Hidden),
                  earlier && folder == QStringLiteral("out/mpg") ? QStringList{QStringLiteral("DVD1.mpg")}
                                                                 : QStringList())
            << folder.toStdString();

    failedCase.removeCause(fx);
    // Nothing of the failed run is in the way: only an earlier file needs --force.
    const CliRun rerun = extract(earlier);
    ASSERT_EQ(rerun.exitCode, 0) << rerun.err.toStdString();
    EXPECT_EQ(fx.read(kStream), fx.logo());
    EXPECT_TRUE(fx.exists(kArray));
    EXPECT_TRUE(fx.exists(kPicture));
}

INSTANTIATE_TEST_SUITE_P(Cli, CliExtractOutputs, testing::ValuesIn(kFailedOutputCases),
                         [](const auto& info) { return info.param.name; });

// A temporary file of DVD1.mpg left by a process that is gone is removed by
// the next run that writes DVD1.mpg; that of a process that still runs
// (this test) is kept.
TEST(CliStaleTemporaries, OfEndedRunsAreRemovedBesideTheOutput)
{
    CliFixture fx;
    ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/DVD1.bin"), true).isEmpty());
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString stale = QStringLiteral(".DVD1.mpg.%1.0123456789abcdef.partial").arg(endedPid);
    const QString live =
        QStringLiteral(".DVD1.mpg.%1.0123456789abcdef.partial").arg(QCoreApplication::applicationPid());
    fx.write(QStringLiteral("out/") + stale, "left by a killed run");
    fx.write(QStringLiteral("out/") + live, "being written");

    const CliRun run = fx.run(
        {QStringLiteral("extract"), QStringLiteral("fw/DVD1.bin"), QStringLiteral("--mpg"), QStringLiteral("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList left = QDir(fx.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected{live, QStringLiteral("DVD1.mpg")};
    expected.sort();
    EXPECT_EQ(left, expected);
}

}  // namespace
