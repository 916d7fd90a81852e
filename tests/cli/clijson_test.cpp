// The --json document as scripts read it when items fail: its version
// first, and for every failed item its name, "ok": false, the English
// sentence people read on standard error and the kind of failure as a
// stable token. A table of failures, each run through the built lumvo-cli.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "clifixture.h"
#include "windowfixture.h"

namespace {

// One row of the failure table: a command line that makes every one of its items fail the same
// way.
struct FailureRun {
    const char* name;
    QStringList arguments;  // --json is added
    QStringList items;      // the items, in order; each of them fails
    // The stable token expected under "errorKind" for each listed item, compared as Latin-1 text.
    const char* errorKind;
};

// Google Test calls this to print a parameter, so a failing case shows its short name instead of a
// dump of the struct's bytes.
void PrintTo(const FailureRun& run, std::ostream* out)
{
    *out << run.name;
}

class CliJsonFailures : public testing::TestWithParam<FailureRun> {
protected:
    // Builds every input the table's rows name; rows that name a file not made here (fw/none.bin,
    // pics/none.bmp) test the missing-file path.
    void SetUp() override
    {
        // An empty result means no firmware was made, and every row would then fail for the wrong
        // reason.
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/DVD1.bin"), true).isEmpty());
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/OTHER.bin"), true, 7).isEmpty());
        // A packed container whose body no longer matches its checksum.
        QByteArray damaged = fx.read(QStringLiteral("fw/DVD1.bin"));
        // XOR with a nonzero value always changes the byte, so the body ten bytes from the end no
        // longer matches the checksum the packed file carries.
        damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x5A);
        fx.write(QStringLiteral("fw/damaged.bin"), damaged);
        // Bytes without a single start code, so without a logo.
        fx.write(QStringLiteral("fw/nologo.bin"), QByteArray(40000, 'L'));
        // A folder named like a firmware, so the path exists but cannot be read as a file
        // ("cannotRead").
        QDir().mkpath(fx.path(QStringLiteral("fw/folder.bin")));
        // Two pictures with the same file name in different folders both map to
        // out/8202L_DVD1_wide.bin, which gives the "sameOutput" row two failing items.
        fx.write(QStringLiteral("pics/wide.bmp"), pictureFileBytes(160, 112, "BMP"));
        fx.write(QStringLiteral("other pics/wide.bmp"), pictureFileBytes(96, 64, "BMP"));
        fx.write(QStringLiteral("pics/text.bmp"), "not a picture at all");
        // Noise compresses poorly; with --no-exact, --no-match-stock and --maximum 2 the replace
        // row has no trial small enough ("doesNotFit").
        const QImage noise = noisePicture(640, 480);
        ASSERT_TRUE(noise.save(fx.path(QStringLiteral("pics/noise.bmp")), "BMP"));
        // Occupies the name carray would write for pics/wide.bmp under taken, so without --force
        // the output is refused ("outputExists").
        fx.write(QStringLiteral("taken/Lumvo_wide.c"), "someone's array");
    }

    CliFixture fx;
};

TEST_P(CliJsonFailures, NameTheKindOfEachFailure)
{
    const FailureRun& expected = GetParam();
    // --json goes last, so arguments.first() stays the command's name for the check on "command".
    const CliRun run = fx.run(expected.arguments + QStringList{QStringLiteral("--json")});
    SCOPED_TRACE(("stdout: " + run.out + "\nstderr: " + run.err).toStdString());
    // Exit code 1 means some item failed, as opposed to a usage error.
    EXPECT_EQ(run.exitCode, 1);

    // The version comes first, before anything a reader would need it for.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("{\n    \"version\": 1,\n")));
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(document[QStringLiteral("version")].toInt(), 1);
    EXPECT_EQ(document[QStringLiteral("command")].toString(), expected.arguments.first());
    // The default of true makes a missing "ok" key fail the check instead of passing it.
    EXPECT_FALSE(document[QStringLiteral("ok")].toBool(true));
    // Every item of a row fails, so the failure count equals the number of listed items.
    EXPECT_EQ(document[QStringLiteral("failed")].toInt(), expected.items.size());

    const QJsonArray items = document[QStringLiteral("items")].toArray();
    ASSERT_EQ(items.size(), expected.items.size());
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QJsonObject item = items[k].toObject();
        // Items are compared by position, so the document must list them in the order of the
        // command line.
        EXPECT_EQ(item[QStringLiteral("item")].toString(), expected.items[k]);
        EXPECT_FALSE(item[QStringLiteral("ok")].toBool(true));
        EXPECT_EQ(item[QStringLiteral("errorKind")].toString(), QString::fromLatin1(expected.errorKind));
        // Even a failed item carries a "facts" object, so readers can index it without a type
        // check.
        EXPECT_TRUE(item[QStringLiteral("facts")].isObject());
        EXPECT_TRUE(item[QStringLiteral("outputs")].toArray().isEmpty());
        // The sentence is the one standard error gives for the item.
        const QString sentence = item[QStringLiteral("error")].toString();
        EXPECT_FALSE(sentence.isEmpty());
        // The item's name and the JSON sentence must appear together on standard error, e.g.
        // "lumvo-cli: fw/DVD1.bin + pics/none.bmp: <sentence>\n", so both channels give the same
        // wording.
        EXPECT_TRUE(run.err.contains(QStringLiteral("lumvo-cli: %1: %2\n").arg(expected.items[k], sentence)));
    }
    // A failing run must still remove every working file it made in the temporary folder.
    EXPECT_EQ(fx.temporaryLeftovers(), QStringList());
}

const FailureRun kFailures[] = {
    {"InfoMissingFile", args({"info", "fw/none.bin"}), {QStringLiteral("fw/none.bin")}, "fileMissing"},
    {"InfoFolderAsFirmware", args({"info", "fw/folder.bin"}), {QStringLiteral("fw/folder.bin")}, "cannotRead"},
    {"InfoChecksumWrong", args({"info", "fw/damaged.bin"}), {QStringLiteral("fw/damaged.bin")}, "firmwareDamaged"},
    {"InfoWithoutLogo", args({"info", "fw/nologo.bin"}), {QStringLiteral("fw/nologo.bin")}, "noLogo"},
    {"ExtractWithoutLogo",
     args({"extract", "fw/nologo.bin", "--mpg", "out"}),
     {QStringLiteral("fw/nologo.bin")},
     "noLogo"},
    {"ReplaceMissingPicture",
     args({"replace", "fw/DVD1.bin", "pics/none.bmp", "-o", "out"}),
     {QStringLiteral("fw/DVD1.bin + pics/none.bmp")},
     "fileMissing"},
    {"ReplaceTextAsPicture",
     args({"replace", "fw/DVD1.bin", "pics/text.bmp", "-o", "out"}),
     {QStringLiteral("fw/DVD1.bin + pics/text.bmp")},
     "notAPicture"},
    {"ReplaceTooDetailedWithinItsTrials",
     args(
         {"replace", "fw/DVD1.bin", "pics/noise.bmp", "--no-exact", "--no-match-stock", "--maximum", "2", "-o", "out"}),
     {QStringLiteral("fw/DVD1.bin + pics/noise.bmp")},
     "doesNotFit"},
    {"ReplaceTwoPicturesOfOneName",
     args({"replace", "fw/DVD1.bin", "pics/wide.bmp", "other pics/wide.bmp", "-o", "out"}),
     {QStringLiteral("fw/DVD1.bin + pics/wide.bmp"), QStringLiteral("fw/DVD1.bin + other pics/wide.bmp")},
     "sameOutput"},
    {"CArrayOutputTaken",
     args({"carray", "pics/wide.bmp", "-o", "taken"}),
     {QStringLiteral("pics/wide.bmp")},
     "outputExists"},
    {"CArrayFirmwareAsPicture",
     args({"carray", "fw/DVD1.bin", "-o", "out"}),
     {QStringLiteral("fw/DVD1.bin")},
     "notAPicture"},
    {"EncodeOverItsPicture",
     args({"encode", "pics/wide.bmp", "--output-file", "pics/wide.bmp", "--force"}),
     {QStringLiteral("pics/wide.bmp")},
     "outputIsInput"},
    {"EncodeIntoAFileAsFolder",
     args({"encode", "pics/wide.bmp", "--output-file", "pics/text.bmp/logo.mpg"}),
     {QStringLiteral("pics/wide.bmp")},
     "cannotWrite"},
    {"EncodeTargetBelowThePlainStreams",
     args({"encode", "pics/wide.bmp", "--target-bytes", "400", "-o", "out"}),
     {QStringLiteral("pics/wide.bmp")},
     "doesNotFit"},
    {"EncodeTargetBelowTheFloorEvenSoftened",
     args({"encode", "pics/wide.bmp", "--target-bytes", "40", "--soften", "-o", "out"}),
     {QStringLiteral("pics/wide.bmp")},
     "doesNotFit"},
    {"EncodeMissingPicture",
     args({"encode", "pics/none.bmp", "-o", "out"}),
     {QStringLiteral("pics/none.bmp")},
     "fileMissing"},
    {"VerifyAnotherFirmware",
     args({"verify", "fw/DVD1.bin", "fw/OTHER.bin"}),
     {QStringLiteral("fw/OTHER.bin")},
     "changedOutsideLogo"},
    {"VerifyAgainstAnOriginalWithoutLogo",
     args({"verify", "fw/nologo.bin", "fw/DVD1.bin"}),
     {QStringLiteral("fw/DVD1.bin")},
     "noLogo"},
};

// The generator names each case after its name field, which Google Test requires to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cli, CliJsonFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureRun>& info) { return std::string(info.param.name); });

}  // namespace
