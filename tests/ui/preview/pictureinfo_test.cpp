// The status-bar texts of a previewed file: the kilobyte figure and the
// three part texts for pictures, other files and missing files.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include "previewfiles.h"
#include "ui/pictureinfo.h"

using namespace lumvo::ui;

namespace {

// One expected conversion: a byte count and the exact text kilobyteText must give for it, which is
// the count divided by 1024, rounded to two decimals, with trailing zeros dropped.
struct KilobyteCase {
    qint64 bytes;
    const char* text;
};

void PrintTo(const KilobyteCase& c, std::ostream* out)
{
    *out << c.bytes << " bytes";
}

class KilobyteText : public ::testing::TestWithParam<KilobyteCase> {};

TEST_P(KilobyteText, AtMostTwoDecimalsWithoutTrailingZeros)
{
    EXPECT_EQ(kilobyteText(GetParam().bytes), QString::fromLatin1(GetParam().text));
}

// Worked values: 1000 bytes is 0.9766 KB and rounds up to 0.98; 1025 bytes is 1.00098 KB, rounds
// to 1.00 and loses its zeros to give 1; 1 byte rounds to 0; three gibibytes are 3145728 KB,
// written in full with no grouping or exponent.
INSTANTIATE_TEST_SUITE_P(Cases, KilobyteText,
                         ::testing::Values(KilobyteCase{1536, "1.5"}, KilobyteCase{2048, "2"}, KilobyteCase{10, "0.01"},
                                           KilobyteCase{0, "0"}, KilobyteCase{1, "0"}, KilobyteCase{1000, "0.98"},
                                           KilobyteCase{1025, "1"}, KilobyteCase{1034, "1.01"},
                                           KilobyteCase{1280, "1.25"}, KilobyteCase{10240, "10"},
                                           KilobyteCase{102400, "100"},
                                           KilobyteCase{3LL * 1024 * 1024 * 1024, "3145728"}));

// Writes the bytes to name inside dir and returns the full path, or an empty string when the file
// cannot be opened or fewer bytes are written; the write is tried only after a successful open.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

TEST(PictureInfoTexts, APictureShowsItsSizeInPixelsAndKilobytes)
{
    QTemporaryDir dir;
    const QByteArray jpeg = paddedJpeg(320, 240, 1536);
    // The padding makes the file exactly 1536 bytes, so the size text must read 1.5 KB; the
    // assertion catches a helper that misses that size.
    ASSERT_EQ(jpeg.size(), 1536);
    const QString path = writeFile(dir, QStringLiteral("sun.jpg"), jpeg);
    const PictureInfoTexts texts = pictureInfoTexts(path);
    EXPECT_EQ(texts.file, QStringLiteral(" 文 件：") + path);
    EXPECT_EQ(texts.dimensions, QStringLiteral(" 尺 寸：320 * 240"));
    EXPECT_EQ(texts.size, QStringLiteral(" 大 小：1.5 KB"));
}

TEST(PictureInfoTexts, AFileThatIsNoPictureShowsItsSizeOnly)
{
    QTemporaryDir dir;
    // The name ends in .bmp but the bytes hold no picture, so the dimensions part keeps its
    // caption alone while the size is still taken from the file.
    const QString path = writeFile(dir, QStringLiteral("data.bmp"), QByteArray(2048, 'x'));
    const PictureInfoTexts texts = pictureInfoTexts(path);
    EXPECT_EQ(texts.dimensions, QStringLiteral(" 尺 寸："));
    EXPECT_EQ(texts.size, QStringLiteral(" 大 小：2 KB"));
}

TEST(PictureInfoTexts, NoFileShowsTheCaptionsAlone)
{
    QTemporaryDir dir;
    // A missing file inside an existing directory, the directory itself, a bare relative name and
    // the empty string; each still echoes its path after the file caption.
    for (const QString& path :
         {dir.filePath(QStringLiteral("missing.bmp")), dir.path(), QStringLiteral("sun.bmp"), QString()}) {
        const PictureInfoTexts texts = pictureInfoTexts(path);
        EXPECT_EQ(texts.file, QStringLiteral(" 文 件：") + path);
        EXPECT_EQ(texts.dimensions, QStringLiteral(" 尺 寸：")) << path.toStdString();
        EXPECT_EQ(texts.size, QStringLiteral(" 大 小：")) << path.toStdString();
    }
}

}  // namespace
