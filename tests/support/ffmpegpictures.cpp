/*
 * Runs the ffmpeg program as a child process for two jobs: encoding one frame of its test pattern
 * as an MPEG-1 still at a given size and quantiser scale, and decoding the first picture of a
 * stream back into an image. colourPsnr then compares two images channel by channel. Decoding
 * writes the stream into a temporary folder that is removed when the function returns, after the
 * PPM has been loaded. A failed ffmpeg run, file open or short write gives an empty array or a
 * null image.
 */
#include "ffmpegpictures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

const QByteArray kSequenceEndCode = QByteArray::fromHex("000001b7");

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error")} + arguments);
    // Waits at most two minutes; a timeout, a crash or a nonzero exit code all count as failure.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

}  // namespace

QByteArray ffmpegLogoStream(const QString& folder, const QString& size, int scale)
{
    const QString path = folder + QStringLiteral("/ffmpeg-logo.mpg");
    if (!runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc=size=%1:rate=25").arg(size), QStringLiteral("-frames:v"),
                    QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("mpeg1video"), QStringLiteral("-q:v"),
                    QString::number(scale), QStringLiteral("-f"), QStringLiteral("mpeg1video"), QStringLiteral("-y"),
                    path}))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray stream = file.readAll();
    // The end code is added only to a nonempty stream that lacks it, so any nonempty result ends
    // with 000001b7.
    if (!stream.isEmpty() && !stream.endsWith(kSequenceEndCode))
        stream.append(kSequenceEndCode);
    return stream;
}

QImage decodeFirstPictureWithFfmpeg(const QByteArray& stream)
{
    QTemporaryDir folder;
    QFile streamFile(folder.filePath(QStringLiteral("logo.mpg")));
    if (!streamFile.open(QIODevice::WriteOnly) || streamFile.write(stream) != stream.size())
        return {};
    streamFile.close();
    const QString decoded = folder.filePath(QStringLiteral("decoded.ppm"));
    if (!runFfmpeg({QStringLiteral("-f"), QStringLiteral("mpegvideo"), QStringLiteral("-i"), streamFile.fileName(),
                    QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-y"), decoded}))
        return {};
    return QImage(decoded);
}

double colourPsnr(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += double(d) * d;
        }
    // Averages over every channel of every pixel: in a 2 x 2 pair where one red value differs by
    // 3, this is 9 / 12 = 0.75.
    const double meanSquare = squares / (3.0 * left.width() * left.height());
    // Identical images would divide by zero, so they get 99 dB. For the 0.75 above, 10 *
    // log10(65025 / 0.75) gives about 49.4 dB.
    return meanSquare == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}
