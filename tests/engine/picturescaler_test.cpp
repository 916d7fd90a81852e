// Resampling with libswscale's Lanczos filter: flat colours stay exactly
// flat at any size, a part of the picture is taken without bleeding from the
// rest, and linear-light resampling keeps the brightness of fine detail that
// resampling the stored values darkens.
#include "engine/picturescaler.h"

#include <gtest/gtest.h>

#include <QColor>

#include <ostream>

using namespace lumvo::engine;

namespace {

struct SizeCase {
    QSize from;
    QSize to;
    ResampleLight light;
    friend void PrintTo(const SizeCase& c, std::ostream* out)
    {
        *out << c.from.width() << 'x' << c.from.height() << " to " << c.to.width() << 'x' << c.to.height()
             << (c.light == ResampleLight::Linear ? " linear" : " encoded");
    }
};

class FlatColour : public testing::TestWithParam<SizeCase> {};

// Exactly the same on stored values; within one step after the round trip through linear light.
TEST_P(FlatColour, StaysTheSameColourAtTheNewSize)
{
    const SizeCase& c = GetParam();
    QImage picture(c.from, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 90));

    const QImage scaled = resamplePicture(picture, picture.rect(), c.to, c.light);

    ASSERT_EQ(scaled.size(), c.to);
    EXPECT_EQ(scaled.format(), QImage::Format_RGB888);
    const int tolerance = c.light == ResampleLight::Linear ? 1 : 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb pixel = scaled.pixel(x, y);
            ASSERT_NEAR(qRed(pixel), 200, tolerance) << x << ',' << y;
            ASSERT_NEAR(qGreen(pixel), 30, tolerance) << x << ',' << y;
            ASSERT_NEAR(qBlue(pixel), 90, tolerance) << x << ',' << y;
        }
}

TEST(Resample, BlackAndWhiteStayExactInLinearLight)
{
    for (const QColor& colour : {QColor(Qt::black), QColor(Qt::white)}) {
        QImage picture(37, 500, QImage::Format_RGB32);
        picture.fill(colour);
        const QImage scaled = resamplePicture(picture, picture.rect(), QSize(300, 7));
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                ASSERT_EQ(scaled.pixel(x, y), colour.rgb()) << x << ',' << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlatColour,
                         testing::Values(SizeCase{{100, 60}, {720, 480}, ResampleLight::Linear},
                                         SizeCase{{100, 60}, {720, 480}, ResampleLight::Encoded},
                                         SizeCase{{1999, 1333}, {720, 576}, ResampleLight::Linear},
                                         SizeCase{{1999, 1333}, {720, 576}, ResampleLight::Encoded},
                                         SizeCase{{1, 1}, {16, 16}, ResampleLight::Linear},
                                         SizeCase{{37, 500}, {5, 3}, ResampleLight::Linear}));

TEST(Resample, TakesOnlyThePartAskedFor)
{
    // Red left half, blue right half: the left half alone has no blue at its edge.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));

    const QImage scaled = resamplePicture(picture, QRect(0, 0, 100, 100), QSize(300, 300));

    ASSERT_EQ(scaled.size(), QSize(300, 300));
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 300; x += 7)
            ASSERT_EQ(scaled.pixel(x, y), qRgb(255, 0, 0)) << x << ',' << y;
}

// One-pixel black and white columns halved in width: every output pixel
// averages the two.
int halvedStripesGrey(ResampleLight light)
{
    QImage stripes(64, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage scaled = resamplePicture(stripes, stripes.rect(), QSize(32, 8), light);
    return qGreen(scaled.pixel(16, 4));
}

TEST(Resample, LinearLightKeepsTheBrightnessOfFineDetail)
{
    // Half the light of white is sRGB value 188; the stored-value average is 128.
    EXPECT_NEAR(halvedStripesGrey(ResampleLight::Linear), 188, 3);
    EXPECT_NEAR(halvedStripesGrey(ResampleLight::Encoded), 128, 3);
}

TEST(Resample, EmptySizesGiveNoPicture)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_TRUE(resamplePicture(picture, picture.rect(), QSize(0, 10)).isNull());
    EXPECT_TRUE(resamplePicture(picture, QRect(20, 20, 5, 5), QSize(10, 10)).isNull()) << "outside the picture";
    EXPECT_TRUE(resamplePicture(QImage(), QRect(0, 0, 5, 5), QSize(10, 10)).isNull());
}

}  // namespace
