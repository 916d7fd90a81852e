// The preview box: a picture is fitted inside the box with its aspect ratio,
// centred, enlarged at most twice, without blending pixels when enlarged and
// with smoothing when shrunk.
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <ostream>

#include "widgets/picturebox.h"

using namespace lumvo::widgets;

namespace {

QByteArray bmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Black and white squares of one pixel.
QImage checkerboard(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// A box whose room for the picture (inside its frame) is exactly `room`.
void sizeRoom(PictureBox& box, QSize room)
{
    box.resize(room);
    box.resize(room + (box.size() - box.contentsRect().size()));
}

struct FitCase {
    QSize picture;
    QSize room;
    QSize shown;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.picture.width() << "x" << c.picture.height() << " in " << c.room.width() << "x" << c.room.height();
}

class PictureFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitting, KeepsTheAspectRatioAndEnlargesAtMostTwice)
{
    PictureBox box;
    sizeRoom(box, GetParam().room);
    ASSERT_EQ(box.contentsRect().size(), GetParam().room);
    box.setPictureBytes(bmpBytes(checkerboard(GetParam().picture.width(), GetParam().picture.height())));
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.picture().size(), GetParam().picture) << "the picture itself is kept at its own size";
    EXPECT_EQ(box.pixmap().size(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFitting,
                         ::testing::Values(FitCase{{10, 8}, {500, 400}, {20, 16}},      // small: twice, not more
                                           FitCase{{100, 50}, {150, 150}, {150, 75}},   // enlarged to the width
                                           FitCase{{400, 200}, {150, 150}, {150, 75}},  // shrunk to the width
                                           FitCase{{50, 300}, {150, 150}, {25, 150}},   // shrunk to the height
                                           FitCase{{1, 100}, {500, 400}, {2, 200}},     // a thin picture is capped too
                                           FitCase{{150, 150}, {150, 150}, {150, 150}}));

TEST(PictureBox, EnlargedPixelArtKeepsItsExactColours)
{
    PictureBox box;
    sizeRoom(box, {400, 400});
    box.setPictureBytes(bmpBytes(checkerboard(5, 5)));
    const QImage shown = box.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(10, 10));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), checkerboard(5, 5).pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(PictureBox, ShrinkingBlendsNeighbouringPixels)
{
    PictureBox box;
    sizeRoom(box, {100, 100});
    box.setPictureBytes(bmpBytes(checkerboard(300, 300)));
    const QImage shown = box.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(100, 100));
    // Dropping pixels would leave pure black or white; smoothing gives grey.
    const int grey = qGray(shown.pixel(50, 50));
    EXPECT_GT(grey, 60);
    EXPECT_LT(grey, 195);
}

TEST(PictureBox, ThePictureIsCentred)
{
    PictureBox box;
    sizeRoom(box, {200, 120});
    QImage red(50, 20, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    box.setPictureBytes(bmpBytes(red));
    const QImage rendered = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect redArea;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x)
            if (rendered.pixel(x, y) == qRgb(255, 0, 0))
                redArea |= QRect(x, y, 1, 1);
    EXPECT_EQ(redArea.size(), QSize(100, 40));
    const QPoint offset = redArea.center() - box.contentsRect().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

TEST(PictureBox, BytesThatHoldNoPictureEmptyTheBox)
{
    PictureBox box;
    sizeRoom(box, {100, 100});
    box.setPictureBytes(bmpBytes(checkerboard(4, 4)));
    ASSERT_TRUE(box.hasPicture());
    box.setPictureBytes("not a picture");
    EXPECT_FALSE(box.hasPicture());
    EXPECT_TRUE(box.pixmap().isNull());
}

}  // namespace
