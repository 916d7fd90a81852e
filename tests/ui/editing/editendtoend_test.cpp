// The edit batch with our real encoder: a BMP and a JPEG of different sizes
// become C array files whose bytes, read back, are MPEG-1 streams that
// ffmpeg decodes to each picture at its own size. The parameter file is
// written once, from the current picture; the encoder takes each picture's
// size from its PPM.
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <cstdlib>

#include "editingfixture.h"
#include "ffmpegpictures.h"
#include "widgets/checklistbox.h"

namespace {

const QByteArray kSequenceHeaderCode("\x00\x00\x01\xB3", 4);
const QByteArray kSequenceEndCode("\x00\x00\x01\xB7", 4);

// Mean absolute difference of the colour channels, 0..255.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * left.width() * left.height());
}

TEST(EditEndToEnd, BmpAndJpegOfDifferentSizesBecomeDecodableStreams)
{
    EditingFixture fx;
    ASSERT_TRUE(fx.installTools({QStringLiteral("Lumvo.dll")}));
    const QString saveFolder = fx.file(QStringLiteral("out")) + QDir::separator();
    QDir().mkpath(saveFolder);
    fx.window().editPage().state().saveDirectory = saveFolder;
    fx.control<QSlider>("编辑_滑块条")->setValue(4);

    struct Picture {
        QString fileName;
        QSize size;
        const char* format;
        QString arrayFile;
    };
    const Picture pictures[] = {
        {QStringLiteral("wide.bmp"), {64, 48}, "BMP", QStringLiteral("Lumvo_wide.c")},
        {QStringLiteral("small.jpg"), {40, 24}, "JPEG", QStringLiteral("Lumvo_small.c")},
    };
    QList<QByteArray> pictureBytes;
    for (const Picture& picture : pictures) {
        pictureBytes << pictureFileBytes(picture.size.width(), picture.size.height(), picture.format);
        fx.addPicture(picture.fileName, pictureBytes.back());
    }
    fx.editList()->setCurrentIndexQuietly(0);

    fx.editButton()->click();

    EXPECT_EQ(fx.dialogs().messageTexts(), QStringList{QStringLiteral("文件编辑成功！")});
    EXPECT_TRUE(
        EditingFixture::readFile(fx.file(QStringLiteral("Mpgcfg.ini"))).contains("YUV_SIZE           64x48\r\n"));
    for (qsizetype i = 0; i < std::ssize(pictures); ++i) {
        SCOPED_TRACE(pictures[i].fileName.toStdString());
        const auto stream = arrayBytesOf(EditingFixture::readFile(saveFolder + pictures[i].arrayFile));
        ASSERT_TRUE(stream.has_value());
        EXPECT_TRUE(stream->startsWith(kSequenceHeaderCode));
        EXPECT_TRUE(stream->endsWith(kSequenceEndCode));
        const QImage decoded = decodeFirstPictureWithFfmpeg(*stream);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), pictures[i].size);
        // The right picture, not merely one of the right size.
        EXPECT_LT(meanDifference(decoded, QImage::fromData(pictureBytes[i])), 12.0);
    }
}

}  // namespace
