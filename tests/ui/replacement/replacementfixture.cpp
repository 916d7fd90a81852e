/*
 * Helpers and fixture methods behind the replacement tests: free functions build scripted encoder
 * bodies, sample logos, raw images and the streams expected from them, and check an output's logo
 * room with ffmpeg, while ReplacementFixture sets up the window. The constructor writes the
 * encoder script first, installs the firmware tools, writes fitting settings when asked, opens the
 * window, then writes the firmware, checks and selects it in the BIN list and stores an extraction
 * of it, so each test starts one click from a replacement. The other methods find controls by
 * object name or, after a batch, read NEWROM, the working files and the recorded dialogs.
 */
#include "replacementfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/settingsfile.h"
#include "decodablestream.h"
#include "engine/pictureconverter.h"
#include "ffmpegpictures.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;
using namespace lumvo::app;
using namespace lumvo::ui;

// Both pictures are made in memory; the BMP has the 160 x 112 size the end-to-end logo is encoded
// at.
QList<EndToEndPicture> endToEndPictures()
{
    return {{QStringLiteral("wide.bmp"), pictureFileBytes(160, 112, "BMP")},
            {QStringLiteral("small.jpg"), pictureFileBytes(96, 64, "JPEG")}};
}

void expectRoomHoldsThePicture(const QByteArray& room, const QByteArray& pictureBytes)
{
    ASSERT_TRUE(room.startsWith(kHeaderCode));
    // indexOf gives -1 when no end code is found, so end becomes 3 and the next assertion stops
    // the check.
    const qsizetype end = room.indexOf(kEndCode) + 4;
    ASSERT_GT(end, 4);
    // For a 508-byte room whose stream ends at byte 400, the last 108 bytes are compared with 108
    // zeros.
    EXPECT_EQ(room.mid(end), QByteArray(room.size() - end, '\0'));
    // Only the stream goes to ffmpeg; the padding is cut off first.
    const QImage decoded = decodeFirstPictureWithFfmpeg(room.left(end));
    const QImage source = QImage::fromData(pictureBytes);
    // An ASSERT rather than an EXPECT, so the PSNR is never computed for images of different
    // sizes.
    ASSERT_EQ(decoded.size(), source.size());
    EXPECT_GE(colourPsnr(decoded, source), 28.0);
}

QByteArray scaledEncoderScript(int base, int step)
{
    // q is the number after IQSCALE in Mpgcfg.ini; the zero bytes of the copied PPM bytes become
    // 'z' so that no start code, which begins with zero bytes, appears inside the user data. With
    // base 605, step 10 and IQSCALE 3, head copies 575 bytes less the %5 amount.
    return QStringLiteral("q=$(sed -n 's/^IQSCALE *\\([0-9]*\\).*/\\1/p' Mpgcfg.ini)\n"
                          "echo \"$q\" >> encoder-runs.log\n"
                          "printf '%3' > Lumvo.mpg\n"
                          "head -c $((%1 - %2 * q - %5)) Lumvo.PPM | tr '\\000' 'z' >> Lumvo.mpg\n"
                          "printf '%4' >> Lumvo.mpg\n")
        .arg(base)
        .arg(step)
        .arg(QString::fromLatin1(printfEscaped(kTinyStill.left(kTinyStillHeaderBytes) + kUserDataStartCode)))
        .arg(QString::fromLatin1(printfEscaped(kTinyStill.mid(kTinyStillHeaderBytes))))
        .arg(kShortestDecodableStream - 8)
        .toUtf8();
}

QByteArray scaledEncoderStream(const QByteArray& ppm, int base, int step, int scale)
{
    // Takes the same count of leading PPM bytes as the script's head command, so a test can
    // compare the result with what the encoder wrote at that scale.
    return decodableStreamWith(ppm.left(base - step * scale - (kShortestDecodableStream - 8)));
}

void writeScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    script.remove();
    if (script.open(QIODevice::WriteOnly))
        script.write("#!/bin/sh\n" + body);
    script.close();
    // The execute bits let the file be started as a program, with its first line choosing /bin/sh.
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Each encoder run appends one line, so the list holds one scale per run in run order; with no log
// file the read is empty and so is the list, which tests take as no run.
QList<int> loggedScales(const QString& folder)
{
    QList<int> scales;
    for (const QByteArray& line : readWholeFile(folder + QStringLiteral("/encoder-runs.log")).split('\n'))
        if (!line.isEmpty())
            scales << line.toInt();
    return scales;
}

QByteArray ppmOfPicture(const QByteArray& pictureBytes)
{
    // convertPicture works on paths, so the bytes go through a file in a temporary folder that is
    // removed on return; a failed write or conversion gives an empty array.
    QTemporaryDir folder;
    QFile picture(folder.filePath(QStringLiteral("picture")));
    if (!picture.open(QIODevice::WriteOnly) || picture.write(pictureBytes) != pictureBytes.size())
        return {};
    picture.close();
    const QString ppm = folder.filePath(QStringLiteral("picture.ppm"));
    return convertPicture(picture.fileName(), ppm).failed() ? QByteArray() : readWholeFile(ppm);
}

QByteArray readWholeFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray sampleLogo(qsizetype length, char filler)
{
    // Each code takes 4 bytes, hence length - 8 filler bytes: the default 508 gives 500.
    return kHeaderCode + QByteArray(length - 8, filler) + kEndCode;
}

QByteArray imageWithLogoTwice(const QByteArray& logo)
{
    // With a 508-byte logo the image is 1616 bytes and the copies begin at 300 and 1008.
    return QByteArray(300, 'A') + logo + QByteArray(200, 'B') + logo + QByteArray(100, 'C');
}

ReplacementFixture::ReplacementFixture(const QByteArray& encoderScript, const QByteArray& logo, FittingSettings fitting)
{
    // The encoder must be there at start-up, or a missing-encoder message is shown.
    writeScript(file(QStringLiteral("Lumvo.dll")), encoderScript);
    installTools({QStringLiteral("lib02L.dll"), QStringLiteral("libchs.dll")});
    // With Defaults no Lumvo.ini is written, so the window starts with its own fitting defaults.
    if (fitting == FittingSettings::AsSpecified) {
        writeLogoFittingSettings(file(QStringLiteral("Lumvo.ini")), FittingChoices::risingScalesOnly());
    }
    open();
    firmwarePath_ = writeFile(QStringLiteral("BIN/DVD1.bin"), imageWithLogoTwice(logo));
    // Added, checked and made current, so the BIN precondition of the replace command holds from
    // the start.
    binList()->setEntryChecked(binList()->addEntry(firmwarePath_), true);
    binList()->setCurrentIndexQuietly(0);
    // The extraction holds the same raw image the firmware file has, so outputs can be compared
    // with it.
    setExtraction(imageWithLogoTwice(logo), logo, firmwarePath_);
}

CheckListBox* ReplacementFixture::replaceList() const
{
    return control<CheckListBox>("换画面_列表框");
}

CheckListBox* ReplacementFixture::binList() const
{
    return control<CheckListBox>("BIN_列表框");
}

QPushButton* ReplacementFixture::replaceButton() const
{
    return control<QPushButton>("换画面_按钮");
}

QString ReplacementFixture::addPicture(const QString& fileName, const QByteArray& bytes, bool checked)
{
    const QString path = addPictureEntry(replaceList(), fileName, bytes, checked);
    // Making entry 0 current after each append keeps the first picture current however many are
    // added.
    replaceList()->setCurrentIndexQuietly(0);
    return path;
}

QString ReplacementFixture::addMissingPicture(const QString& fileName)
{
    const QString path = addMissingPictureEntry(replaceList(), fileName);
    replaceList()->setCurrentIndexQuietly(0);
    return path;
}

QString ReplacementFixture::newRom(const QString& name) const
{
    return file(QStringLiteral("NEWROM/") + name);
}

QStringList ReplacementFixture::newRomFiles() const
{
    return QDir(file(QStringLiteral("NEWROM"))).entryList(QDir::Files, QDir::Name);
}

QStringList ReplacementFixture::workingFilesLeft() const
{
    QStringList left;
    // Checked in this fixed order, so the result can be compared with a list literal.
    for (const char* name : {"ROML.bin", "ROMN", "ROMN1"})
        if (QFile::exists(file(QString::fromLatin1(name))))
            left << QString::fromLatin1(name);
    return left;
}

int ReplacementFixture::takeFormatWarnings()
{
    // Only messages with the warning icon and this text prefix count; the rest stay for the tests'
    // exact comparisons.
    const auto isWarning = [](const RecordedMessage& message) {
        return message.text.startsWith(QStringLiteral("固件格式未知")) && message.icon == MessageIcon::Warning;
    };
    const auto before = dialogs().messages.size();
    dialogs().messages.removeIf(isWarning);
    // The count is the list's size before the removal minus its size after.
    return int(before - dialogs().messages.size());
}

void ReplacementFixture::setExtraction(const QByteArray& image, const QByteArray& logo, const QString& firmwarePath)
{
    // Replaces any earlier extraction in the page state without running the extraction command.
    window().replacePage().state().extraction = lumvo::jobs::ExtractedFirmware{firmwarePath, image, logo};
    // What an extraction leaves behind; the replacement removes it.
    writeFile(QStringLiteral("ROML.bin"), image);
}
