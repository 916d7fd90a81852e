// libFuzzer target for the picture readers as the programs use them: the
// input is written to a file and read by the size query and by the
// converter (format from the content, EXIF orientation, the completeness
// check that refuses a cut JPEG or BMP, the decode limit). Properties,
// reported through a trap: a picture that converts has the size the size
// query tells, and its PPM holds exactly width x height pixels; a picture
// that does not leaves no PPM behind.
#include "engine/pictureconverter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace lumvo::engine;

namespace {

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString picture = QDir(folder().path()).filePath(QStringLiteral("picture"));
    const QString ppm = QDir(folder().path()).filePath(QStringLiteral("Lumvo.PPM"));
    {
        QFile file(picture);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QSize size2 = pictureSize(picture);
    // A header may announce up to 1 GiB of pixels, which the programs decode;
    // decoding that much takes seconds an input, so the fuzzer would crawl.
    // The size gate itself has tests of its own.
    constexpr qint64 kLargestFuzzedPixels = qint64(4) << 20;
    if (qint64(size2.width()) * size2.height() > kLargestFuzzedPixels)
        return 0;
    const Failure failure = convertPicture(picture, ppm);
    if (!failure) {
        // Read back by hand: Qt's own PPM reader refuses widths our
        // converter writes (a 63256 x 40 JPEG is a valid input).
        QFile converted(ppm);
        require(converted.open(QIODevice::ReadOnly));
        const QByteArray bytes = converted.readAll();
        const QByteArray header =
            "P6\n" + QByteArray::number(size2.width()) + ' ' + QByteArray::number(size2.height()) + "\n255\n";
        require(bytes.startsWith(header));
        require(bytes.size() == header.size() + qint64(size2.width()) * size2.height() * 3);
    } else {
        require(!QFile::exists(ppm));
    }
    return 0;
}
