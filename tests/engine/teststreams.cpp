/*
 * Makes the streams the decoding tests read, in two ways: by running the ffmpeg program on its
 * lavfi test source into a temporary file and reading the file back, or by drawing an RGB picture
 * in code and encoding it as a one-picture sequence with our encoder. withByte returns a copy with
 * one byte changed for the corruption tests.
 */
#include "teststreams.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

QByteArray ffmpegTestStream(const QString& size, const QStringList& options, int frames)
{
    // The folder and the file in it are removed when this object goes out of scope, after the file
    // has been read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("test.mpg"));
    QProcess ffmpeg;
    // The caller's options come after the codec and thread options, so they can override them; the
    // output options come last.
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                    QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=%1:rate=25").arg(size),
                    QStringLiteral("-frames:v"), QString::number(frames), QStringLiteral("-c:v"),
                    QStringLiteral("mpeg1video"), QStringLiteral("-threads"), QStringLiteral("1")} +
            options + QStringList{QStringLiteral("-f"), QStringLiteral("mpeg1video"), QStringLiteral("-y"), path});
    // Waits at most 120 s; a timeout, a crash, a non-zero exit or a program that cannot start all
    // give an empty stream.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage drawnTestPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgb(40 + 160 * x / width, 30 + 180 * y / height, 200 - 120 * (x + y) / (width + height)));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 40, 30));
    painter.drawEllipse(QRectF(width * 0.25, height * 0.2, width * 0.4, height * 0.5));
    painter.setBrush(QColor(20, 20, 20));
    painter.drawRect(QRectF(0, height * 0.8, width, height * 0.08));
    painter.end();
    return picture;
}

QByteArray encoderStream(const QImage& picture, const lumvo::codec::EncoderSettings& settings)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    lumvo::codec::RgbPicture input{rgb.width(), rgb.height(), {}};
    input.rgb.reserve(std::size_t(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        // Only width * 3 bytes of each scan line are copied, since QImage may pad its lines to a
        // 4-byte boundary.
        input.rgb.insert(input.rgb.end(), row, row + rgb.width() * 3);
    }
    // The picture is the sequence's only picture.
    const lumvo::codec::EncodedSequence encoded = lumvo::codec::encodeSequence(settings, {input});
    return QByteArray(reinterpret_cast<const char*>(encoded.stream.data()), qsizetype(encoded.stream.size()));
}

QByteArray withByte(QByteArray stream, qsizetype offset, char value)
{
    stream[offset] = value;
    return stream;
}
