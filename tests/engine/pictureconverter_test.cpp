// The picture converter and the size query: what each input gives, that a
// failed conversion leaves no PPM, and that the size query agrees with the
// PPM the converter writes, EXIF-rotated JPEGs included.
#include "engine/pictureconverter.h"

#include "filesizelimit.h"
#include "picturefiles.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumvo::engine;

namespace {

struct PpmPicture {
    QSize size;
    QByteArray pixels;  // RGB triples, row by row
};

// Parses "P6\n<w> <h>\n255\n" as the converter writes it, then the pixels.
bool readPpm(const QString& path, PpmPicture& ppm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> header = bytes.split('\n').mid(0, 3);
    if (header.size() < 3 || header[0] != "P6" || header[2] != "255")
        return false;
    const QList<QByteArray> dimensions = header[1].split(' ');
    if (dimensions.size() != 2)
        return false;
    ppm.size = QSize(dimensions[0].toInt(), dimensions[1].toInt());
    const qsizetype headerBytes = header[0].size() + header[1].size() + header[2].size() + 3;
    ppm.pixels = bytes.mid(headerBytes);
    return ppm.pixels.size() == qsizetype(ppm.size.width()) * ppm.size.height() * 3;
}

QByteArray rgbPixels(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return pixels;
}

enum class Expect { LosslessPicture, LossyPicture, Failure };

struct InputCase {
    const char* label;
    const char* fileName;
    std::function<QByteArray()> content;
    Expect expect;
    QSize expectedSize;
    friend void PrintTo(const InputCase& c, std::ostream* out) { *out << c.label; }
};

const QImage kPicture = patternedPicture(37, 21);  // odd width: PPM rows have no padding

class ConverterInputs : public testing::TestWithParam<InputCase> {};

TEST_P(ConverterInputs, ConvertsReadablePicturesAndLeavesNoPpmOtherwise)
{
    const InputCase& c = GetParam();
    QTemporaryDir programDirectory;
    ASSERT_TRUE(programDirectory.isValid());
    const QString source = programDirectory.filePath(c.fileName);
    ASSERT_TRUE(writeTestFile(source, c.content()));
    const QString target = programDirectory.filePath("Lumvo.PPM");
    // An earlier conversion of another picture, which must never survive.
    ASSERT_TRUE(writeTestFile(target, "P6\n2 1\n255\nabcdef"));

    const Failure result = convertPicture(source, target);
    const QSize size = pictureSize(source);

    if (c.expect == Expect::Failure) {
        EXPECT_TRUE(result.failed());
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(size, c.expectedSize);
        return;
    }
    EXPECT_FALSE(result.failed()) << result.detail.toStdString();
    PpmPicture ppm;
    ASSERT_TRUE(readPpm(target, ppm));
    EXPECT_EQ(ppm.size, c.expectedSize);
    EXPECT_EQ(size, ppm.size);
    if (c.expect == Expect::LosslessPicture) {
        EXPECT_EQ(ppm.pixels, rgbPixels(kPicture));
    }
}

QByteArray truncatedJpeg()
{
    const QByteArray jpeg = encodedPicture(kPicture, "JPEG");
    return jpeg.left(jpeg.indexOf("\xFF\xDA") + 40);  // headers and the start of the scan
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ConverterInputs,
    testing::Values(
        InputCase{"Bmp", "sun.bmp", [] { return encodedPicture(kPicture, "BMP"); }, Expect::LosslessPicture, {37, 21}},
        InputCase{"Jpeg", "sun.jpg", [] { return encodedPicture(kPicture, "JPEG"); }, Expect::LossyPicture, {37, 21}},
        InputCase{"PngNamedBmp",
                  "sun.bmp",
                  [] { return encodedPicture(kPicture, "PNG"); },
                  Expect::LosslessPicture,
                  {37, 21}},
        InputCase{
            "JpegNamedBmp", "sun.bmp", [] { return encodedPicture(kPicture, "JPEG"); }, Expect::LossyPicture, {37, 21}},
        InputCase{"TruncatedJpeg", "cut.jpg", truncatedJpeg, Expect::Failure, {37, 21}},
        InputCase{"TruncatedBmp",
                  "cut.bmp",
                  [] { return encodedPicture(kPicture, "BMP").chopped(200); },
                  Expect::Failure,
                  {37, 21}},
        InputCase{"TruncatedPng",
                  "cut.png",
                  [] { return encodedPicture(kPicture, "PNG").chopped(100); },
                  Expect::Failure,
                  {0, 0}},
        InputCase{"ZeroBytes", "empty.bmp", [] { return QByteArray(); }, Expect::Failure, {0, 0}},
        InputCase{
            "TextFile", "notes.jpg", [] { return QByteArray("This is not a picture.\r\n"); }, Expect::Failure, {0, 0}}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.label; });

struct OrientationCase {
    const char* label;
    quint16 orientation;
    QSize expectedSize;
    friend void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.label; }
};

class ExifOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientation, SizeQueryAgreesWithConvertedPpm)
{
    const OrientationCase& c = GetParam();
    QTemporaryDir programDirectory;
    ASSERT_TRUE(programDirectory.isValid());
    const QString source = programDirectory.filePath("camera.jpg");
    ASSERT_TRUE(writeTestFile(source, jpegWithExifOrientation(patternedPicture(40, 16), c.orientation)));
    const QString target = programDirectory.filePath("Lumvo.PPM");

    ASSERT_FALSE(convertPicture(source, target).failed());
    PpmPicture ppm;
    ASSERT_TRUE(readPpm(target, ppm));
    EXPECT_EQ(ppm.size, c.expectedSize);
    EXPECT_EQ(pictureSize(source), c.expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ExifOrientation,
                         testing::Values(OrientationCase{"Upright", 1, {40, 16}},
                                         OrientationCase{"UpsideDown", 3, {40, 16}},
                                         OrientationCase{"QuarterTurnRight", 6, {16, 40}},
                                         OrientationCase{"QuarterTurnLeft", 8, {16, 40}},
                                         OrientationCase{"Transposed", 5, {16, 40}}),
                         [](const testing::TestParamInfo<OrientationCase>& info) { return info.param.label; });

TEST(PictureConverter, AnUnwritableTargetIsAWriteFailureNotABadPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = folder.filePath("sun.bmp");
    ASSERT_TRUE(writeTestFile(source, encodedPicture(kPicture, "BMP")));
    EXPECT_EQ(convertPicture(source, folder.filePath("missing folder/Lumvo.PPM")).kind, FailureKind::CannotWrite);
}

TEST(PictureSize, MissingFileGivesZeroByZero)
{
    EXPECT_EQ(pictureSize("/nonexistent folder/none.jpg"), QSize(0, 0));
    EXPECT_EQ(pictureSize(QString()), QSize(0, 0));
}

// A device gives bytes without end and a FIFO without a writer blocks the
// open: both are refused at once by every picture reader, and no PPM is left.
TEST(PictureReaders, RefuseDevicesAndPipesAtOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString target = folder.filePath("Lumvo.PPM");
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo}) {
        SCOPED_TRACE(path.toStdString());
        auto refused = std::async(std::launch::async, [&] {
            return readPictureFile(path).isNull() && pictureSize(path) == QSize(0, 0) &&
                   convertPicture(path, target).failed();
        });
        if (refused.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // A reader waits in open(): give each open a writer (one that
            // never blocks itself) until the readers end, so the test ends.
            while (refused.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
                const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
            FAIL() << "the readers waited for the file";
        }
        EXPECT_TRUE(refused.get());
        EXPECT_FALSE(QFile::exists(target));
    }
}

// A photo whose pixels need more than Qt's default 128 MB (8192 x 4400 as
// 32-bit pixels: 144 MB) still decodes.
TEST(PictureReaders, DecodeAPictureLargerThanQtsDefaultLimit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage photo(8192, 4400, QImage::Format_RGB32);
    photo.fill(qRgb(40, 120, 200));
    const QString path = folder.filePath("photo.jpg");
    ASSERT_TRUE(photo.save(path, "JPEG", 50));
    photo = QImage();
    EXPECT_EQ(pictureSize(path), QSize(8192, 4400));
    const QImage read = readPictureFile(path);
    ASSERT_EQ(read.size(), QSize(8192, 4400));
    EXPECT_NEAR(qBlue(read.pixel(4000, 2000)), 200, 4);
}

// A JPEG whose frame header announces more pixels than are decoded (1 GiB
// as 32-bit pixels) is refused by its size, before anything is decoded, and
// the failure names the size; a small JPEG with its size patched stands in.
TEST(PictureReaders, PictureLargerThanTheDecodeLimitIsTooLargeWithItsSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QString path = folder.filePath("huge.jpg");
    ASSERT_TRUE(small.save(path, "JPEG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));  // baseline frame header
    ASSERT_GT(frame, 0);
    for (const int at : {5, 7}) {  // height, then width, 16-bit big-endian
        bytes[frame + at] = char(20000 >> 8);
        bytes[frame + at + 1] = char(20000 & 0xFF);
    }
    file.seek(0);
    file.write(bytes);
    file.close();
    ASSERT_EQ(pictureSize(path), QSize(20000, 20000));

    const QString target = folder.filePath("Lumvo.PPM");
    const Failure failure = convertPicture(path, target);
    EXPECT_EQ(failure.kind, FailureKind::PictureTooLarge);
    EXPECT_EQ(failure.subject, path);
    EXPECT_EQ(failure.detail, QStringLiteral("20000 × 20000"));
    EXPECT_FALSE(QFile::exists(target));
}

// A PPM that cannot be written is a write failure with the system's reason,
// never "not a picture": here the process may not grow a file past 4 KiB.
TEST(PictureReaders, FailedWriteOfThePpmGivesTheSystemsReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("picture.bmp");
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(image.save(picture, "BMP"));
    const QString target = folder.filePath("Lumvo.PPM");
    Failure failure;
    {
        FileSizeLimit limit(4096);
        if (!limit.active())
            GTEST_SKIP() << "no file-size limit on this platform";
        failure = convertPicture(picture, target);
    }
    EXPECT_EQ(failure.kind, FailureKind::CannotWrite);
    EXPECT_FALSE(failure.detail.isEmpty());
    EXPECT_FALSE(failure.detail.contains(QStringLiteral("Unknown"), Qt::CaseInsensitive))
        << failure.detail.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    // With room again the same picture converts.
    EXPECT_FALSE(convertPicture(picture, target).failed());
}

}  // namespace
