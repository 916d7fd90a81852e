// A table of invocations as a user types them, each run in a fresh folder
// holding firmware and pictures made by the test: every subcommand's main
// path, usage errors (exit 2) and items that fail (exit 1, named with their
// reason on standard error). Whatever the outcome, no working file is left
// in the program's folder, in the work folder or in the temporary folder.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "clifixture.h"
#include "ffmpegpictures.h"
#include "windowfixture.h"

namespace {

// One row of the table: the exit code and texts it expects, and the files that must exist
// afterwards. filesMade defaults to empty, so rows that write nothing leave it out.
struct Invocation {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString outContains;         // empty: anything
    QString errContains;         // empty: standard error must be empty
    QStringList filesMade = {};  // relative to the work folder
};

// Names the row in gtest's failure messages.
void PrintTo(const Invocation& invocation, std::ostream* out)
{
    *out << invocation.name;
}

// A picture whose stream cannot fit a small logo at any low scale: noise.
QByteArray noiseBmp()
{
    // Encoded to BMP in memory through a QBuffer so that fx.write can lay it into the work folder;
    // if saving fails, the bytes are empty.
    const QImage image = noisePicture(640, 480);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Each row gets its own fixture and so its own folders, and SetUp lays out the same inputs for
// every row.
class CliInvocation : public testing::TestWithParam<Invocation> {
protected:
    void SetUp() override
    {
        // Every firmware holds the logo twice. A logo of 1000 bytes or less, as when ffmpeg made
        // none, would leave every row meaningless, so the row stops here.
        ASSERT_GT(fx.logo().size(), 1000);
        // DVD1 and RAW share seed 1, one packed and one raw, while OTHER is packed with seed 7.
        // Its filler therefore differs, and verify must report a change outside the logo. Across
        // rows, only the first build of each pair runs the tools.
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/DVD1.bin"), true).isEmpty());
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/RAW.bin"), false).isEmpty());
        ASSERT_FALSE(fx.makeFirmware(QStringLiteral("fw/OTHER.bin"), true, 7).isEmpty());
        // A packed container whose body no longer matches its checksum.
        QByteArray damaged = fx.read(QStringLiteral("fw/DVD1.bin"));
        // XOR with 0x5A always changes the byte, here the tenth from the end, so the file is
        // exactly one byte off its source.
        damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x5A);
        fx.write(QStringLiteral("fw/damaged.bin"), damaged);
        // A name that is no regular file.
        QDir().mkpath(fx.path(QStringLiteral("fw/folder.bin")));
        fx.write(QStringLiteral("pics/wide.bmp"), pictureFileBytes(160, 112, "BMP"));
        fx.write(QStringLiteral("pics/small.jpg"), pictureFileBytes(96, 64, "JPEG"));
        fx.write(QStringLiteral("pics/noise.bmp"), noiseBmp());
    }

    CliFixture fx;
};

TEST_P(CliInvocation, ExitsWithItsCodeAndTellsWhy)
{
    const Invocation& invocation = GetParam();
    const CliRun run = fx.run(invocation.arguments);
    SCOPED_TRACE(("stdout: " + run.out + "\nstderr: " + run.err).toStdString());
    EXPECT_EQ(run.exitCode, invocation.exitCode);
    EXPECT_TRUE(run.out.contains(invocation.outContains));
    // An empty errContains demands an empty standard error, so any unexpected warning fails the
    // row.
    if (invocation.errContains.isEmpty())
        EXPECT_TRUE(run.err.isEmpty());
    else
        EXPECT_TRUE(run.err.contains(invocation.errContains));
    // Only existence is checked here, not content.
    for (const QString& file : invocation.filesMade)
        EXPECT_TRUE(fx.exists(file)) << file.toStdString();
    // A refused or failed run must not leave "out" at all. exists is true for a folder too, so
    // even an empty output folder fails the row.
    if (invocation.exitCode != 0) {
        EXPECT_FALSE(fx.exists(QStringLiteral("out"))) << "a failed or refused run wrote an output";
    }

    // These checks run after every row, whether it succeeded or failed, so a failing path that
    // leaves a temporary or working file fails its row too.
    EXPECT_EQ(fx.temporaryLeftovers(), QStringList());
    EXPECT_EQ(workingFilesInProgramFolder(), QStringList());
    // Only files directly in the work folder count, hidden ones included; the fw, pics and out
    // folders made by the setup and the run are allowed.
    const QStringList workLeft = QDir(fx.workFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(workLeft, QStringList());
}

// Exit code 2 marks usage errors, 1 an item that failed and 0 success. The raw image reports its
// logo at 0x11170, which is 70000, the length of the first filler in makeFirmwareWithTools; the
// packed container reports 0x111e0, 0x70 bytes later. "fw/DVD?.bin" reaches the program
// unexpanded, since QProcess runs no shell. Among the made files it matches only DVD1.bin, so two
// firmwares and two pictures give four outputs.
const Invocation kInvocations[] = {
    // info
    {"InfoContainer",
     args({"info", "fw/DVD1.bin"}),
     0,
     QStringLiteral("fw/DVD1.bin: Lumvo container, packed; checksums hold; logo at 0x111e0"),
     {}},
    {"InfoRawImageAndFacts",
     args({"info", "fw/RAW.bin"}),
     0,
     QStringLiteral("fw/RAW.bin: unknown; no checksums; logo at 0x11170"),
     {}},
    {"InfoMissingFile", args({"info", "fw/none.bin"}), 1, {}, QStringLiteral("fw/none.bin: no such file")},
    {"InfoUnreadableFirmware", args({"info", "fw/folder.bin"}), 1, {}, QStringLiteral("fw/folder.bin: cannot read")},
    {"InfoChecksumWrong",
     args({"info", "fw/damaged.bin"}),
     1,
     {},
     QStringLiteral("fw/damaged.bin: Lumvo container, packed: ")},
    {"InfoOneOfTwoFails", args({"info", "fw/DVD1.bin", "fw/none.bin"}), 1, QStringLiteral("fw/DVD1.bin: "),
     QStringLiteral("fw/none.bin")},
    // extract
    {"ExtractAllThree",
     args({"extract", "fw/DVD1.bin", "--mpg", "out", "--c", "out", "--png", "out"}),
     0,
     QStringLiteral("160x112"),
     {},
     {QStringLiteral("out/DVD1.mpg"), QStringLiteral("out/Lumvo_DVD1.c"), QStringLiteral("out/DVD1.png")}},
    {"ExtractNothingAskedFor", args({"extract", "fw/DVD1.bin"}), 2, {}, QStringLiteral("nothing to write")},
    {"ExtractMissingFirmware", args({"extract", "fw/none.bin", "--mpg", "out"}), 1, {}, QStringLiteral("fw/none.bin")},
    // replace
    {"ReplaceIntoContainer",
     args({"replace", "fw/DVD1.bin", "pics/wide.bmp", "-o", "out"}),
     0,
     QStringLiteral("checked"),
     {},
     {QStringLiteral("out/8202L_DVD1_wide.bin")}},
    {"ReplaceIntoRawImageWarns",
     args({"replace", "fw/RAW.bin", "pics/small.jpg", "-o", "out"}),
     0,
     QStringLiteral("unknown format: no checksum was updated"),
     {},
     {QStringLiteral("out/8202L_RAW_small.bin")}},
    {"ReplacePictureDoesNotFitInRisingScales",
     args(
         {"replace", "fw/DVD1.bin", "pics/noise.bmp", "--no-exact", "--no-match-stock", "--maximum", "2", "-o", "out"}),
     1,
     {},
     QStringLiteral("does not fit the logo's")},
    {"ReplaceStretchedIntoTheStockFrame",
     args({"replace", "fw/DVD1.bin", "pics/small.jpg", "--fit", "stretch", "-o", "out"}),
     0,
     QStringLiteral("fw/DVD1.bin + pics/small.jpg: "),
     {},
     {QStringLiteral("out/8202L_DVD1_small.bin")}},
    {"ReplaceUnknownFitMode",
     args({"replace", "fw/DVD1.bin", "pics/wide.bmp", "--fit", "squeeze"}),
     2,
     {},
     QStringLiteral("--fit")},
    {"ReplaceMissingPicture",
     args({"replace", "fw/DVD1.bin", "pics/none.bmp", "-o", "out"}),
     1,
     {},
     QStringLiteral("no such file")},
    {"ReplaceUnreadableFirmware",
     args({"replace", "fw/folder.bin", "pics/wide.bmp", "-o", "out"}),
     1,
     {},
     QStringLiteral("fw/folder.bin + pics/wide.bmp: ")},
    {"ReplaceEveryPictureIntoEveryFirmware",
     args({"replace", "--firmware", "fw/DVD?.bin", "--firmware", "fw/RAW.bin", "pics/wide.bmp", "pics/small.jpg", "-o",
           "out"}),
     0,
     QStringLiteral("fw/RAW.bin + pics/small.jpg: "),
     {},
     {QStringLiteral("out/8202L_DVD1_wide.bin"), QStringLiteral("out/8202L_DVD1_small.bin"),
      QStringLiteral("out/8202L_RAW_wide.bin"), QStringLiteral("out/8202L_RAW_small.bin")}},
    {"ReplaceWithoutPicture", args({"replace", "fw/DVD1.bin"}), 2, {}, QStringLiteral("at least one PICTURE")},
    {"ReplaceScaleOutOfRange",
     args({"replace", "fw/DVD1.bin", "pics/wide.bmp", "--minimum", "40"}),
     2,
     {},
     QStringLiteral("--minimum")},
    // carray
    {"CArrayTwoPictures",
     args({"carray", "pics/wide.bmp", "pics/small.jpg", "--scale", "8", "-o", "out"}),
     0,
     QStringLiteral("scale 8"),
     {},
     {QStringLiteral("out/Lumvo_wide.c"), QStringLiteral("out/Lumvo_small.c")}},
    {"CArrayNotAPicture",
     args({"carray", "fw/RAW.bin", "-o", "out"}),
     1,
     {},
     QStringLiteral("is not a readable BMP or JPEG picture")},
    {"CArrayBadArrayName",
     args({"carray", "pics/wide.bmp", "--array-name", "9 lives"}),
     2,
     {},
     QStringLiteral("not a valid C array name")},
    // encode
    {"EncodeAtAScale",
     args({"encode", "pics/wide.bmp", "-o", "out", "--scale", "6"}),
     0,
     QStringLiteral("scale 6"),
     {},
     {QStringLiteral("out/wide.mpg")}},
    {"EncodeScaleAndTargetTogether",
     args({"encode", "pics/wide.bmp", "-o", "out", "--scale", "6", "--target-bytes", "900"}),
     2,
     {},
     QStringLiteral("excludes")},
    {"EncodeBadSize", args({"encode", "pics/wide.bmp", "-o", "out", "--size", "10x"}), 2, {}, QStringLiteral("--size")},
    {"EncodeFolderAndFileTogether",
     args({"encode", "pics/wide.bmp", "-o", "out", "--output-file", "out/logo.mpg"}),
     2,
     {},
     QStringLiteral("--output excludes --output-file")},
    {"EncodeSoftenWithoutTarget",
     args({"encode", "pics/wide.bmp", "-o", "out", "--soften"}),
     2,
     {},
     QStringLiteral("--soften requires --target-bytes")},
    {"EncodeTargetTooSmall",
     args({"encode", "pics/wide.bmp", "-o", "out", "--target-bytes", "40"}),
     1,
     {},
     QStringLiteral("pics/wide.bmp: the picture does not fit 40 bytes: the smallest stream reached is")},
    // verify
    {"VerifyUnchangedFirmware",
     args({"verify", "fw/DVD1.bin", "fw/DVD1.bin"}),
     0,
     QStringLiteral("only the logo differs"),
     {}},
    {"VerifyOtherFirmware",
     args({"verify", "fw/DVD1.bin", "fw/OTHER.bin"}),
     1,
     {},
     QStringLiteral("differs from the original outside the logo")},
    {"VerifyDamagedFirmware",
     args({"verify", "fw/DVD1.bin", "fw/damaged.bin"}),
     1,
     {},
     QStringLiteral("the new firmware's")},
    {"VerifyMissingOriginal",
     args({"verify", "fw/none.bin", "fw/DVD1.bin"}),
     1,
     {},
     QStringLiteral("the original: no such file")},
    // the program
    {"NoSubcommand", {}, 2, {}, QStringLiteral("subcommand")},
    {"UnknownSubcommand", args({"frobnicate"}), 2, {}, QStringLiteral("frobnicate")},
    {"UnknownOption", args({"info", "--bogus", "fw/DVD1.bin"}), 2, {}, QStringLiteral("--bogus")},
    {"Version", args({"--version"}), 0, QStringLiteral("lumvo-cli 5.0"), {}},
    {"ReplaceHelp", args({"replace", "--help"}), 0, QStringLiteral("--maximum"), {}},
    {"EncodeHelp", args({"encode", "--help"}), 0, QStringLiteral("--target-bytes"), {}},
    {"ExtractHelp", args({"extract", "--help"}), 0, QStringLiteral("--png"), {}},
};

// Instances are named after each row, for example
// Cli/CliInvocation.ExitsWithItsCodeAndTellsWhy/InfoContainer.
INSTANTIATE_TEST_SUITE_P(Cli, CliInvocation, testing::ValuesIn(kInvocations),
                         [](const testing::TestParamInfo<Invocation>& info) { return std::string(info.param.name); });

}  // namespace
