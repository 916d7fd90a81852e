// What the outputs hold and how the program reports them: the JSON document
// read back, patterns the shell left alone, names with spaces, outputs that
// exist, parallel items giving the same bytes as one at a time, and every
// output judged by an outside decoder (ffmpeg) or the firmware tool itself.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include "clifixture.h"
#include "ffmpegpictures.h"
#include "windowfixture.h"

namespace {

class CliOutputs : public testing::Test {
protected:
    // Every test starts from one packed firmware and three pictures, one of whose names holds a
    // space.
    void SetUp() override
    {
        // Tests compare sizes and bytes against fx.logo(), so a logo of at least 1000 bytes is
        // required before anything else runs.
        ASSERT_GT(fx.logo().size(), 1000);
        firmware = fx.makeFirmware(QStringLiteral("fw/DVD1.bin"), true);
        ASSERT_FALSE(firmware.isEmpty());
        fx.write(QStringLiteral("pics/wide.bmp"), wide);
        fx.write(QStringLiteral("pics/sun set.bmp"), pictureFileBytes(128, 96, "BMP"));
        fx.write(QStringLiteral("pics/small.jpg"), pictureFileBytes(96, 64, "JPEG"));
    }

    // Each test, passing or failing, must leave nothing behind in the temporary folder.
    void TearDown() override { EXPECT_EQ(fx.temporaryLeftovers(), QStringList()); }

    // Uses EXPECT rather than ASSERT so it can return a value; on bad JSON it returns an empty
    // object, whose lookups then fail the caller's checks.
    static QJsonObject documentOf(const CliRun& run)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        return document.object();
    }

    CliFixture fx;
    QString firmware;
    // Kept as a member so later checks can compare files byte for byte with what SetUp wrote to
    // pics/wide.bmp.
    const QByteArray wide = pictureFileBytes(160, 112, "BMP");
};

TEST_F(CliOutputs, JsonDocumentHoldsEveryItemWithItsFiguresOrError)
{
    // One picture that exists and one that does not: two items, exactly one failing.
    const CliRun run = fx.run({QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin"),
                               QStringLiteral("pics/wide.bmp"), QStringLiteral("pics/none.bmp"), QStringLiteral("-o"),
                               QStringLiteral("out"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 1);
    // The failure is named on standard error as well.
    EXPECT_TRUE(run.err.contains(QStringLiteral("fw/DVD1.bin + pics/none.bmp: no such file"))) << run.err.toStdString();
    const QJsonObject document = documentOf(run);
    EXPECT_EQ(document[QStringLiteral("command")].toString(), QStringLiteral("replace"));
    EXPECT_FALSE(document[QStringLiteral("ok")].toBool(true));
    EXPECT_EQ(document[QStringLiteral("failed")].toInt(), 1);
    const QJsonArray items = document[QStringLiteral("items")].toArray();
    ASSERT_EQ(items.size(), 2);

    // Items follow the command line, so the first one is the picture that exists.
    const QJsonObject written = items[0].toObject();
    EXPECT_TRUE(written[QStringLiteral("ok")].toBool());
    EXPECT_EQ(written[QStringLiteral("item")].toString(), QStringLiteral("fw/DVD1.bin + pics/wide.bmp"));
    // A passing item carries no error keys at all, not empty ones.
    EXPECT_FALSE(written.contains(QStringLiteral("error")));
    EXPECT_FALSE(written.contains(QStringLiteral("errorKind")));
    // The item's figures are under "facts", not beside its own keys.
    const QJsonObject facts = written[QStringLiteral("facts")].toObject();
    EXPECT_FALSE(written.contains(QStringLiteral("picture")));
    EXPECT_EQ(facts[QStringLiteral("picture")].toString(), QStringLiteral("pics/wide.bmp"));
    // The room offered for the new logo is the size of the firmware's existing logo stream.
    EXPECT_EQ(facts[QStringLiteral("room")].toInt(), fx.logo().size());
    EXPECT_GT(facts[QStringLiteral("scale")].toInt(), 4);
    EXPECT_LE(facts[QStringLiteral("logoBytes")].toInt(), fx.logo().size());
    const QJsonArray outputs = written[QStringLiteral("outputs")].toArray();
    ASSERT_EQ(outputs.size(), 1);
    // The output name is built as 8202L_, the firmware's base name, an underscore and the
    // picture's base name, placed in the -o folder.
    EXPECT_EQ(outputs[0].toString(), QStringLiteral("out/8202L_DVD1_wide.bin"));
    EXPECT_TRUE(fx.exists(outputs[0].toString()));
    const QJsonObject check = facts[QStringLiteral("check")].toObject();
    // The check of the written firmware reports two places holding the logo, and the logo it found
    // keeps the picture's width of 160.
    EXPECT_EQ(check[QStringLiteral("logoPlaces")].toArray().size(), 2);
    EXPECT_EQ(check[QStringLiteral("logo")].toObject()[QStringLiteral("width")].toInt(), 160);

    const QJsonObject missing = items[1].toObject();
    EXPECT_FALSE(missing[QStringLiteral("ok")].toBool(true));
    EXPECT_TRUE(missing[QStringLiteral("error")].toString().contains(QStringLiteral("no such file")));
    EXPECT_EQ(missing[QStringLiteral("errorKind")].toString(), QStringLiteral("fileMissing"));
    // A failed item wrote nothing, so its outputs list is empty.
    EXPECT_TRUE(missing[QStringLiteral("outputs")].toArray().isEmpty());
}

// A raw firmware with a small logo (ffmpeg's pattern at scale 31, about
// 2,000 bytes) and noise at the logo's size, which our encoder's coarsest
// plain stream makes about 2,500 bytes: it fits only softened.
TEST_F(CliOutputs, APictureTooDetailedForASmallRoomIsSoftenedUnlessTurnedOff)
{
    const QByteArray smallLogo = ffmpegLogoStream(fx.workFolder(), QStringLiteral("176x144"), 31);
    ASSERT_GT(smallLogo.size(), 1000);
    ASSERT_LT(smallLogo.size(), 2400);
    // A raw firmware: 300 filler bytes, the logo stream, then 100 more, so the logo begins at
    // offset 300, which the decode below reads back.
    fx.write(QStringLiteral("fw/SMALL.bin"), QByteArray(300, 'A') + smallLogo + QByteArray(100, 'C'));
    const QImage noise = noisePicture(176, 144);
    ASSERT_TRUE(noise.save(fx.path(QStringLiteral("pics/noise.bmp")), "BMP"));
    // --force lets the three runs below reuse the same output name.
    const QStringList replace{
        QStringLiteral("replace"), QStringLiteral("fw/SMALL.bin"), QStringLiteral("pics/noise.bmp"),
        QStringLiteral("--force"), QStringLiteral("-o"),           QStringLiteral("out")};

    const CliRun text = fx.run(replace);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The text line names the softening; the JSON run below gives its figures.
    EXPECT_TRUE(text.out.contains(QStringLiteral("; softened to fit (strength "))) << text.out.toStdString();

    const CliRun json = fx.run(replace + QStringList{QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject item =
        documentOf(json)[QStringLiteral("items")].toArray()[0].toObject()[QStringLiteral("facts")].toObject();
    const QJsonObject softened = item[QStringLiteral("softened")].toObject();
    const qsizetype logoBytes = item[QStringLiteral("logoBytes")].toInteger();
    // The softened stream fills the room nearly to the byte: with a 2,000-byte room it must be at
    // least 2000 * 99 / 100 = 1980 bytes and at most 2000.
    EXPECT_GE(logoBytes, smallLogo.size() * 99 / 100);
    EXPECT_LE(logoBytes, smallLogo.size());
    // The unsoftened stream overflows the room and the floor lies under it, which is why softening
    // was chosen.
    EXPECT_GT(softened[QStringLiteral("unsoftenedBytes")].toInteger(), smallLogo.size());
    EXPECT_LT(softened[QStringLiteral("floorBytes")].toInteger(), smallLogo.size());
    EXPECT_GT(softened[QStringLiteral("strength")].toDouble(), 0.0);
    EXPECT_GT(softened[QStringLiteral("ssim")].toDouble(), 0.0);
    EXPECT_GT(softened[QStringLiteral("lumaPsnr")].toDouble(), 5.0);
    // The logoBytes at offset 300 of the new firmware must decode in ffmpeg to a picture of the
    // logo's size.
    const QImage decoded =
        decodeFirstPictureWithFfmpeg(fx.read(QStringLiteral("out/8202L_SMALL_noise.bin")).mid(300, logoBytes));
    EXPECT_EQ(decoded.size(), QSize(176, 144));

    // With softening turned off the same picture has nothing that fits, so the item fails.
    const CliRun refused = fx.run(replace + QStringList{QStringLiteral("--no-soften")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("does not fit the logo's"))) << refused.err.toStdString();
}

TEST_F(CliOutputs, PatternsTheShellLeftAreExpandedByTheProgram)
{
    // QProcess passes "*.bmp" as it stands, as a Windows shell does.
    const CliRun run = fx.run({QStringLiteral("carray"), QStringLiteral("pics/*.bmp"), QStringLiteral("-o"),
                               QStringLiteral("out"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray items = documentOf(run)[QStringLiteral("items")].toArray();
    // The pattern matches the two .bmp files; small.jpg stays out.
    ASSERT_EQ(items.size(), 2);
    // Expanded names are sorted: "pics/sun set.bmp" comes before "pics/wide.bmp" because 's' sorts
    // before 'w'.
    EXPECT_EQ(items[0].toObject()[QStringLiteral("item")].toString(), QStringLiteral("pics/sun set.bmp"));
    EXPECT_EQ(items[1].toObject()[QStringLiteral("item")].toString(), QStringLiteral("pics/wide.bmp"));
    EXPECT_EQ(QDir(fx.path(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Lumvo_sun set.c"), QStringLiteral("Lumvo_wide.c")}));

    // A pattern that matches nothing is an item that fails, not an empty batch.
    const CliRun none = fx.run({QStringLiteral("info"), QStringLiteral("fw/*.rom")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("fw/*.rom: no such file"))) << none.err.toStdString();
}

TEST_F(CliOutputs, NamesWithSpacesAndOtherScriptsAreOneArgument)
{
    // A copy of the packed firmware under a folder with a space and a base name in Chinese
    // characters.
    fx.write(QStringLiteral("my fw/播放器 v2.bin"), fx.read(QStringLiteral("fw/DVD1.bin")));
    const CliRun run = fx.run({QStringLiteral("replace"), QStringLiteral("my fw/播放器 v2.bin"),
                               QStringLiteral("pics/sun set.bmp"), QStringLiteral("-o"), QStringLiteral("out dir")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Output names keep the firmware's and the picture's base names as they are, spaces and all.
    EXPECT_TRUE(fx.exists(QStringLiteral("out dir/8202L_播放器 v2_sun set.bin")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("out dir/8202L_播放器 v2_sun set.bin"))) << run.out.toStdString();
}

TEST_F(CliOutputs, ExistingOutputIsKeptUnlessForced)
{
    const QString output = QStringLiteral("out/wide.mpg");
    // The existing output must survive a run without --force byte for byte.
    fx.write(output, "keep me");
    const QStringList encode{QStringLiteral("encode"), QStringLiteral("pics/wide.bmp"), QStringLiteral("-o"), output};
    const CliRun refused = fx.run(encode);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("exists; give --force"))) << refused.err.toStdString();
    EXPECT_EQ(fx.read(output), QByteArray("keep me"));

    const CliRun forced = fx.run(encode + QStringList{QStringLiteral("--force")});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    // The forced run replaced it with an encoded stream, whose first four bytes are checked.
    EXPECT_TRUE(fx.read(output).startsWith(QByteArray("\x00\x00\x01\xB3", 4)));
}

// --force replaces a link at the output's name, never the file it points
// to, and refuses a name that leads to one of the item's inputs.
TEST_F(CliOutputs, ForceReplacesALinkAtTheNameButNeverAnInput)
{
    fx.write(QStringLiteral("other.txt"), "someone else's file");
    ASSERT_TRUE(QDir().mkpath(fx.path(QStringLiteral("out"))));
    // A symbolic link sits at the name carray will write, pointing at a file outside the run.
    ASSERT_TRUE(QFile::link(fx.path(QStringLiteral("other.txt")), fx.path(QStringLiteral("out/Lumvo_wide.c"))));
    const QStringList carray{QStringLiteral("carray"), QStringLiteral("pics/wide.bmp"), QStringLiteral("-o"),
                             QStringLiteral("out"), QStringLiteral("--force")};
    const CliRun replaced = fx.run(carray);
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    // The name now holds the array itself (a C array of a whole stream).
    EXPECT_FALSE(QFileInfo(fx.path(QStringLiteral("out/Lumvo_wide.c"))).isSymLink());
    // A whole stream's array runs to more than 1000 bytes; the link's target is far shorter.
    EXPECT_GT(fx.read(QStringLiteral("out/Lumvo_wide.c")).size(), 1000);
    EXPECT_EQ(fx.read(QStringLiteral("other.txt")), QByteArray("someone else's file"));

    ASSERT_TRUE(QFile::remove(fx.path(QStringLiteral("out/Lumvo_wide.c"))));
    // Now the link points at the item's own picture, so writing through it would destroy the
    // input.
    ASSERT_TRUE(QFile::link(fx.path(QStringLiteral("pics/wide.bmp")), fx.path(QStringLiteral("out/Lumvo_wide.c"))));
    const CliRun refused = fx.run(carray);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the output is one of the inputs"))) << refused.err.toStdString();
    // The refusal leaves the picture exactly as SetUp wrote it.
    EXPECT_EQ(fx.read(QStringLiteral("pics/wide.bmp")), wide);
}

// A run stopped by SIGTERM removes the working folder of the item under
// work; the next run removes the folders of runs that are gone (a kill -9)
// and keeps those of live ones.
TEST_F(CliOutputs, StoppedRunsLeaveNoWorkingFolders)
{
    // Starts and waits for a short process to get the pid of a run that has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QDir temporary(fx.temporaryFolder());
    // A working folder named after the ended pid stands for a run killed without cleanup; the
    // NEWROM subfolder makes its removal recursive.
    const QString abandoned = QStringLiteral("lumvo-cli-%1-AbCdEf").arg(endedPid);
    // The test's own pid is alive, so a folder carrying it must be kept.
    const QString alive = QStringLiteral("lumvo-cli-%1-AbCdEf").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(temporary.mkpath(abandoned + QStringLiteral("/NEWROM")));
    ASSERT_TRUE(temporary.mkpath(alive));

    QStringList arguments{QStringLiteral("carray"), QStringLiteral("-o"), QStringLiteral("arrays"),
                          QStringLiteral("--jobs"), QStringLiteral("1")};
    // Twelve 720x576 pictures, one at a time, give the run enough work that it is still going when
    // the poll below finds its folder.
    for (int i = 0; i < 12; ++i)
        arguments << fx.write(QStringLiteral("big/p%1.bmp").arg(i), pictureFileBytes(720, 576, "BMP"));
    const std::unique_ptr<QProcess> run = fx.start(arguments);
    ASSERT_TRUE(run->waitForStarted());
    const QString own = QStringLiteral("lumvo-cli-%1-").arg(run->processId());
    bool working = false;
    // Polls every 50 ms, at most 600 times (about 30 seconds), until a folder with the run's own
    // pid prefix appears or the process stops.
    for (int wait = 0; wait < 600 && !working && run->state() == QProcess::Running; ++wait) {
        working = !temporary.entryList({own + QLatin1Char('*')}, QDir::Dirs).isEmpty();
        if (!working)
            QThread::msleep(50);
    }
    ASSERT_TRUE(working) << "no working folder appeared";
    // Checked while the run is working, so the stale folder must already be gone.
    EXPECT_FALSE(temporary.exists(abandoned)) << "the folder of an ended run was kept";
    // On Unix, QProcess::terminate sends SIGTERM.
    run->terminate();
    ASSERT_TRUE(run->waitForFinished(60000));
    // A process ended by a signal is reported as CrashExit; NormalExit would mean it finished its
    // items before the signal came.
    EXPECT_EQ(run->exitStatus(), QProcess::CrashExit) << "the run ended before it was stopped";
    // Only the live run's folder remains: the stopped run removed its own and kept the live one.
    EXPECT_EQ(temporary.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{alive});
    // Removed here so the TearDown check on temporary leftovers passes.
    ASSERT_TRUE(temporary.rmdir(alive));
}

TEST_F(CliOutputs, ExtractedFilesHoldTheLogoItsTextAndItsPicture)
{
    // One extract writing all three forms into out, with the C array named BootLogo.
    const CliRun run =
        fx.run({QStringLiteral("extract"), QStringLiteral("fw/DVD1.bin"), QStringLiteral("--mpg"),
                QStringLiteral("out"), QStringLiteral("--c"), QStringLiteral("out"), QStringLiteral("--png"),
                QStringLiteral("out"), QStringLiteral("--array-name"), QStringLiteral("BootLogo")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The .mpg is the firmware's logo stream exactly as stored.
    EXPECT_EQ(fx.read(QStringLiteral("out/DVD1.mpg")), fx.logo());
    const QByteArray text = fx.read(QStringLiteral("out/Lumvo_DVD1.c"));
    EXPECT_TRUE(text.contains("BootLogo []")) << text.left(300).toStdString();
    // Accepts the first bytes written with or without spaces and in either hex case.
    EXPECT_TRUE(text.contains("0x00,0x00,0x01,0xB3,") || text.contains("0x00, 0x00, 0x01, 0xB3,") ||
                text.contains("0x00,0x00,0x01,0xb3,"))
        << text.left(400).toStdString();
    const QImage png(fx.path(QStringLiteral("out/DVD1.png")));
    const QImage judged = decodeFirstPictureWithFfmpeg(fx.logo());
    ASSERT_EQ(png.size(), QSize(160, 112));
    ASSERT_EQ(judged.size(), png.size());
    // The PNG is compared in colour with ffmpeg's decode of the same stream, so the program's own
    // decoder is judged from outside.
    EXPECT_GE(colourPsnr(png.convertToFormat(QImage::Format_RGB32), judged.convertToFormat(QImage::Format_RGB32)),
              35.0);
}

TEST_F(CliOutputs, ReplacedFirmwareUnpacksToTheNewPictureAndVerifies)
{
    const CliRun run = fx.run({QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin"),
                               QStringLiteral("pics/wide.bmp"), QStringLiteral("-o"), QStringLiteral("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString output = fx.path(QStringLiteral("out/8202L_DVD1_wide.bin"));
    const QString unpacked = fx.path(QStringLiteral("check.bin"));
    ASSERT_TRUE(
        runBuiltTool(QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), output, unpacked}, fx.workFolder()));
    const QByteArray image = fx.read(QStringLiteral("check.bin"));
    // The logo's room is read at this fixed offset of the unpacked image, as long as the old logo.
    const qsizetype place = 0x70 + 70000;
    const QByteArray room = image.mid(place, fx.logo().size());
    // end is the index just past the first 00 00 01 B7; a missing code gives -1 + 4 = 3, and a
    // code at index 0 gives 4, both failing the check below.
    const qsizetype end = room.indexOf(QByteArray("\x00\x00\x01\xB7", 4)) + 4;
    ASSERT_GT(end, 4);
    // Every byte of the room after the new stream must be zero.
    EXPECT_EQ(room.mid(end), QByteArray(room.size() - end, '\0'));
    const QImage decoded = decodeFirstPictureWithFfmpeg(room.left(end));
    ASSERT_EQ(decoded.size(), QSize(160, 112));
    // Measured against the source picture, so it judges the whole encode and not just the decode.
    EXPECT_GE(colourPsnr(decoded, QImage::fromData(wide)), 28.0);
    QFile::remove(unpacked);

    const CliRun verify = fx.run({QStringLiteral("verify"), QStringLiteral("fw/DVD1.bin"), output});
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    // The original and the new firmware differ only where the logo lies.
    EXPECT_TRUE(verify.out.contains(QStringLiteral("only the logo differs (2 places); new logo 160x112")))
        << verify.out.toStdString();
}

TEST_F(CliOutputs, ParallelItemsGiveTheBytesOfOneAtATime)
{
    const QStringList pictures{QStringLiteral("pics/wide.bmp"), QStringLiteral("pics/sun set.bmp"),
                               QStringLiteral("pics/small.jpg")};
    const CliRun parallel =
        fx.run(QStringList{QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin")} + pictures +
               QStringList{QStringLiteral("-o"), QStringLiteral("par"), QStringLiteral("--jobs"), QStringLiteral("3")});
    const CliRun serial =
        fx.run(QStringList{QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin")} + pictures +
               QStringList{QStringLiteral("-o"), QStringLiteral("ser"), QStringLiteral("--jobs"), QStringLiteral("1")});
    ASSERT_EQ(parallel.exitCode, 0) << parallel.err.toStdString();
    ASSERT_EQ(serial.exitCode, 0) << serial.err.toStdString();
    // Lines come in the items' order whatever order the items end in.
    EXPECT_EQ(parallel.out.split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(parallel.out.indexOf(QStringLiteral("wide.bmp")) < parallel.out.indexOf(QStringLiteral("sun set.bmp")));
    EXPECT_TRUE(parallel.out.indexOf(QStringLiteral("sun set.bmp")) <
                parallel.out.indexOf(QStringLiteral("small.jpg")));
    const QStringList names = QDir(fx.path(QStringLiteral("ser"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(QDir(fx.path(QStringLiteral("par"))).entryList(QDir::Files, QDir::Name), names);
    // Running items in parallel must not change a single byte of any output.
    for (const QString& name : names)
        EXPECT_TRUE(fx.read(QStringLiteral("par/") + name) == fx.read(QStringLiteral("ser/") + name))
            << name.toStdString();
    // The three outputs hold three different logos.
    EXPECT_NE(fx.read(QStringLiteral("ser/") + names[0]), fx.read(QStringLiteral("ser/") + names[1]));
}

TEST_F(CliOutputs, ProgressBarOnlyWhenStandardErrorIsATerminal)
{
    // script(1) gives the program a terminal; elsewhere standard error is a pipe.
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "script(1) is not installed";
    // The quoted command line runs the built program from LUMVO_PROGRAM_DIR, with a space-named
    // picture quoted for the shell that script(1) runs it in.
    const QString command = QStringLiteral("'%1/lumvo-cli' carray pics/wide.bmp 'pics/sun set.bmp' -o out --jobs 1")
                                .arg(QStringLiteral(LUMVO_PROGRAM_DIR));
    QProcess process;
    process.setWorkingDirectory(fx.workFolder());
    // -q quiet, -f flush as written, -e return the command's exit code, -c run the command; the
    // transcript goes to /dev/null, and standard output gets what the terminal showed.
    process.start(script, {QStringLiteral("-qfec"), command, QStringLiteral("/dev/null")});
    ASSERT_TRUE(process.waitForFinished(300000));
    const QString terminal = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << terminal.toStdString();
    // The bar shows the items done, the total and the name of the item under work.
    EXPECT_TRUE(terminal.contains(QStringLiteral("] 0/2 wide.bmp"))) << terminal.toStdString();
    EXPECT_TRUE(terminal.contains(QStringLiteral("] 1/2 sun set.bmp"))) << terminal.toStdString();
    EXPECT_TRUE(terminal.contains(QStringLiteral("pics/sun set.bmp: out/Lumvo_sun set.c (scale 10)")));

    const CliRun piped = fx.run({QStringLiteral("carray"), QStringLiteral("pics/wide.bmp"), QStringLiteral("-o"),
                                 QStringLiteral("out"), QStringLiteral("--force")});
    EXPECT_EQ(piped.exitCode, 0);
    // Through a pipe, standard error stays empty: no bar and no stray progress.
    EXPECT_EQ(piped.err, QString());
}

TEST_F(CliOutputs, EncodeFitsATargetAndASize)
{
    // Every call reuses out.mpg with --force and returns the first item's facts, or an empty
    // object when no items came back.
    const auto encode = [this](const QStringList& options) {
        const CliRun run =
            fx.run(QStringList{QStringLiteral("encode"), QStringLiteral("pics/wide.bmp"), QStringLiteral("--json"),
                               QStringLiteral("--force"), QStringLiteral("--output-file"), QStringLiteral("out.mpg")} +
                   options);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonArray items = documentOf(run)[QStringLiteral("items")].toArray();
        return items.isEmpty() ? QJsonObject() : items[0].toObject()[QStringLiteral("facts")].toObject();
    };
    const QJsonObject loose = encode({QStringLiteral("--scale"), QStringLiteral("2")});
    const int looseBytes = loose[QStringLiteral("streamBytes")].toInt();
    // Half the size of the scale 2 stream, e.g. 6000 bytes gives a target of 3000.
    const int target = looseBytes / 2;
    const QJsonObject fitted = encode({QStringLiteral("--target-bytes"), QString::number(target)});
    EXPECT_LE(fitted[QStringLiteral("streamBytes")].toInt(), target);
    EXPECT_EQ(fitted[QStringLiteral("targetBytes")].toInt(), target);
    // The file written has the size the document reports.
    EXPECT_EQ(fx.read(QStringLiteral("out.mpg")).size(), fitted[QStringLiteral("streamBytes")].toInt());

    // --size sets the encoded picture's dimensions, which ffmpeg must see as well.
    const QJsonObject sized = encode({QStringLiteral("--size"), QStringLiteral("64x48")});
    EXPECT_EQ(sized[QStringLiteral("logo")].toObject()[QStringLiteral("width")].toInt(), 64);
    EXPECT_EQ(sized[QStringLiteral("logo")].toObject()[QStringLiteral("height")].toInt(), 48);
    EXPECT_EQ(decodeFirstPictureWithFfmpeg(fx.read(QStringLiteral("out.mpg"))).size(), QSize(64, 48));
}

}  // namespace
