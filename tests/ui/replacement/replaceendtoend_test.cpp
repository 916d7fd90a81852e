// The typical run end to end with our real encoder and firmware tools: a
// firmware made by the test holds, twice, a logo that ffmpeg encoded (a
// stream no code of ours wrote) between bytes without start codes. After an
// extraction through the window's 取画面 button, two checked pictures are
// replaced. Each output must unpack without a checksum
// error to an image of the original length that differs only in the logo's
// places (and the container's two checksum fields), hold there a stream that
// ffmpeg decodes to the picture at 28 dB PSNR or better, and zero padding.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ffmpegpictures.h"
#include "replacementfixture.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace {

struct ProcessResult {
    bool ok = false;
    QString errors;
};

ProcessResult runProgram(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Firmware text around the logo: no zero bytes, so no start code either.
QByteArray firmwareFiller(qsizetype size, char seed)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('!' + (i * 7 + seed + i / 251) % 90);
    return bytes;
}

class ReplaceEndToEnd : public testing::TestWithParam<bool> {
protected:
    bool containered() const { return GetParam(); }
};

TEST_P(ReplaceEndToEnd, EachOutputUnpacksToTheOriginalWithOnlyTheNewLogoChanged)
{
    ReplacementFixture fx;
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QString d = fx.programDirectory();
    const QString tools = QStringLiteral(LUMVO_PROGRAM_DIR);
    const QByteArray logo = ffmpegLogoStream(d, QStringLiteral("160x112"), 2);
    ASSERT_GT(logo.size(), 1000);
    ASSERT_EQ(logo.indexOf(kSequenceEndCode), logo.size() - 4);

    // The firmware: a raw image, or that image wrapped, checksummed and packed.
    const QByteArray raw = firmwareFiller(70000, 1) + logo + firmwareFiller(20000, 2) + logo + firmwareFiller(9000, 3);
    const QString firmware = fx.writeFile(QStringLiteral("BIN/DVD1.bin"), raw);
    if (containered()) {
        const QString unpacked = fx.writeFile(QStringLiteral("made-unpacked.bin"), {});
        for (const QStringList& step :
             {QStringList{QStringLiteral("lib02L.dll"), QStringLiteral("--wrap"), firmware, unpacked,
                          QStringLiteral("DVD-8202L v1.2")},
              QStringList{QStringLiteral("libchs.dll"), unpacked, QStringLiteral("64")},
              QStringList{QStringLiteral("lib02L.dll"), QStringLiteral("0x70"), unpacked, firmware},
              QStringList{QStringLiteral("libchs.dll"), firmware, QStringLiteral("32")}}) {
            const ProcessResult run = runProgram(tools + QLatin1Char('/') + step[0], step.mid(1), d);
            ASSERT_TRUE(run.ok) << run.errors.toStdString();
        }
    }

    // The extraction through the window: the fixture's BIN entry is checked and current.
    fx.window().replacePage().state().extraction.reset();
    fx.control<QPushButton>("取画面_按钮")->click();
    ASSERT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("取DVD1画面成功")});
    const QByteArray image = unpackedImageOf(fx.window().replacePage().state());
    ASSERT_EQ(extractedLogoOf(fx.window().replacePage().state()), logo);
    fx.dialogs().messages.clear();
    const QList<qsizetype> places = findAllOccurrences(image, logo);
    ASSERT_EQ(places.size(), 2);
    ASSERT_EQ(image.size(), containered() ? 0x70 + raw.size() : raw.size());

    const QList<EndToEndPicture> pictures = endToEndPictures();
    for (const EndToEndPicture& picture : pictures)
        fx.addPicture(picture.fileName, picture.bytes);

    fx.replaceButton()->click();

    // A raw image passes the tools unchanged: the batch warns once that no
    // checksum was updated. Our container gets no such warning.
    EXPECT_EQ(fx.takeFormatWarnings(), containered() ? 0 : 1);
    EXPECT_EQ(fx.dialogs().messageHeadlines(), QStringList{QStringLiteral("换画面成功！")});
    // Each output is named with its figures; the real encoder's logo decodes, so its PSNR is measured.
    for (const EndToEndPicture& picture : pictures) {
        const QString line = QStringLiteral("“") + picture.outputName() + QStringLiteral("”：比例 ");
        EXPECT_TRUE(fx.dialogs().messages.constLast().text.contains(line)) << line.toStdString();
    }
    EXPECT_EQ(fx.dialogs().messages.constLast().text.count(QStringLiteral(" dB，占原画面空间 ")), pictures.size());
    EXPECT_TRUE(fx.workingFilesLeft().isEmpty());
    for (const EndToEndPicture& picture : pictures) {
        const QString output = fx.newRom(picture.outputName());
        SCOPED_TRACE(output.toStdString());
        const QString unpackedOutput = fx.file(QStringLiteral("check-unpacked.bin"));
        const ProcessResult check =
            runProgram(tools + QStringLiteral("/lib02L.dll"), {QStringLiteral("0x70"), output, unpackedOutput}, d);
        ASSERT_TRUE(check.ok) << check.errors.toStdString();
        const QByteArray newImage = readWholeFile(unpackedOutput);
        ASSERT_EQ(newImage.size(), image.size());

        // Every byte outside the logo's places and the two checksum fields.
        QByteArray outside = newImage;
        QByteArray original = image;
        for (const qsizetype place : places) {
            outside.replace(place, logo.size(), QByteArray(logo.size(), '\0'));
            original.replace(place, logo.size(), QByteArray(logo.size(), '\0'));
        }
        if (containered())
            for (const qsizetype field : {0x20, 0x40}) {
                outside.replace(field, 4, QByteArray(4, '\0'));
                original.replace(field, 4, QByteArray(4, '\0'));
            }
        EXPECT_TRUE(outside == original);

        const QByteArray newLogo = newImage.mid(places[0], logo.size());
        EXPECT_EQ(newImage.mid(places[1], logo.size()), newLogo);
        expectRoomHoldsThePicture(newLogo, picture.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, ReplaceEndToEnd, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Container" : "RawImage");
                         });

}  // namespace
