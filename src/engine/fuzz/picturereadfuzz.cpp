// libFuzzer target for the picture readers as the programs use them: the
// input is written to a file and read by the size query and by the
// converter (format from the content, EXIF orientation, the completeness
// check that refuses a cut JPEG or BMP, the decode limit). Properties,
// reported through a trap: a picture that converts has the size the size
// query tells, and its PPM holds exactly width x height pixels.
#include "engine/pictureconverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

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
    const Failure failure = convertPicture(picture, ppm);
    if (!failure) {
        require(QFile::exists(ppm));
        const QImage converted(ppm, "PPM");
        require(!converted.isNull());
        require(converted.size() == size2);
    } else {
        require(!QFile::exists(ppm));
    }
    return 0;
}
