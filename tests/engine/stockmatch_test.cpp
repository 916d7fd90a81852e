// Matching a picture to the stock logo's frame: where each fit mode puts it
// (in display units, so pixel shape counts), a picture already at the frame's
// size taken pixel for pixel, black borders, a circle that stays round on
// the TV, and the stock header values copied for the encoder.
#include "engine/stockmatch.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <ostream>

using namespace lumvo::engine;

namespace {

// 720 x 480 with pel_aspect_ratio code 12 (4:3 on a 525-line TV); 720 x 576
// with code 8 (4:3 on a 625-line TV); 352 x 288 with square pixels.
const StockFrame kNtsc{QSize(720, 480), 1.0950};
const StockFrame kPal{QSize(720, 576), 0.9157};
const StockFrame kSquare{QSize(352, 288), 1.0};

struct PlacementCase {
    const char* name;
    QSize picture;
    StockFrame frame;
    StockFit fit;
    QRect source;
    QRect target;
    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PutsThePictureWhereTheFitModeSays)
{
    const PlacementCase& c = GetParam();
    const StockPlacement placement = placeInStockFrame(c.picture, c.frame, c.fit);
    EXPECT_EQ(placement.source, c.source);
    EXPECT_EQ(placement.target, c.target);
}

// Figures: the frame 720 x 480 at 1.095 shows as 1.3699 : 1.
//   640 x 480 kept: 4/3 * 1.095 * 480 = 700.8 pixels wide, centred at 9.
//   1920 x 1080 kept: 720 / (16/9 * 1.095) = 369.9 lines high, centred at 55.
//   1920 x 1080 filled: 1080 * 1.3699 = 1479.5 columns of the picture, from 220.
//   100 x 100 filled: 100 / 1.3699 = 73.0 rows of the picture, from 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(
        PlacementCase{"NarrowerKeptHasSideBorders",
                      {640, 480},
                      kNtsc,
                      StockFit::KeepProportions,
                      {0, 0, 640, 480},
                      {9, 0, 701, 480}},
        PlacementCase{"WiderKeptHasTopAndBottomBorders",
                      {1920, 1080},
                      kNtsc,
                      StockFit::KeepProportions,
                      {0, 0, 1920, 1080},
                      {0, 55, 720, 370}},
        PlacementCase{"WiderFilledLosesItsSides",
                      {1920, 1080},
                      kNtsc,
                      StockFit::FillAndCrop,
                      {220, 0, 1479, 1080},
                      {0, 0, 720, 480}},
        PlacementCase{"SquareFilledLosesTopAndBottom",
                      {100, 100},
                      kNtsc,
                      StockFit::FillAndCrop,
                      {0, 13, 100, 73},
                      {0, 0, 720, 480}},
        PlacementCase{
            "StretchedTakesAllIntoAll", {100, 60}, kPal, StockFit::Stretch, {0, 0, 100, 60}, {0, 0, 720, 576}},
        PlacementCase{"SameShapeOnSquarePixelsFillsTheFrame",
                      {704, 576},
                      kSquare,
                      StockFit::KeepProportions,
                      {0, 0, 704, 576},
                      {0, 0, 352, 288}},
        PlacementCase{
            "TinyPictureStillGetsAPixel", {1, 400}, kPal, StockFit::KeepProportions, {0, 0, 1, 400}, {359, 0, 1, 576}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// The display shape of a placement equals the picture's, within the rounding of one pixel.
TEST(Placement, KeptProportionsShowThePictureInItsOwnShape)
{
    const QSize pictures[] = {{100, 60}, {384, 288}, {3000, 2000}, {480, 640}, {720, 480}, {1, 1}};
    for (const StockFrame& frame : {kNtsc, kPal, kSquare})
        for (const QSize& picture : pictures) {
            const QRect target = placeInStockFrame(picture, frame, StockFit::KeepProportions).target;
            const double shown = target.width() / (target.height() * frame.pelHeightOverWidth);
            const double wanted = double(picture.width()) / picture.height();
            const double onePixel = 1.0 / std::min(target.width(), target.height());
            EXPECT_NEAR(shown / wanted, 1.0, 1.5 * onePixel) << picture.width() << 'x' << picture.height();
            EXPECT_TRUE(QRect(QPoint(0, 0), frame.size).contains(target));
        }
}

QImage filled(const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

TEST(MatchToStockFrame, APictureOfTheFrameSizeIsTakenPixelForPixel)
{
    QImage picture(720, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 720; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QImage matched = matchToStockFrame(picture, kNtsc, StockFit::FillAndCrop);
    EXPECT_EQ(matched, picture.convertToFormat(QImage::Format_RGB888));
}

TEST(MatchToStockFrame, BordersAreBlackAndThePictureFillsTheRest)
{
    // A white 100 x 100 square into 720 x 480 at 1.095: 526 columns wide, 97 columns of border each side.
    const QImage matched = matchToStockFrame(filled({100, 100}, Qt::white), kNtsc, StockFit::KeepProportions);
    ASSERT_EQ(matched.size(), QSize(720, 480));
    const QRect target = placeInStockFrame({100, 100}, kNtsc, StockFit::KeepProportions).target;
    ASSERT_EQ(target, QRect(97, 0, 526, 480));
    for (int y = 0; y < 480; y += 5)
        for (int x = 0; x < 720; ++x) {
            const QRgb expected = target.contains(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            ASSERT_EQ(matched.pixel(x, y), expected) << x << ',' << y;
        }
}

TEST(MatchToStockFrame, EveryModeGivesTheFrameSize)
{
    for (StockFit fit : {StockFit::KeepProportions, StockFit::FillAndCrop, StockFit::Stretch})
        for (const QSize& picture : {QSize(100, 60), QSize(3000, 2000), QSize(300, 900)})
            EXPECT_EQ(matchToStockFrame(filled(picture, Qt::gray), kPal, fit).size(), QSize(720, 576));
    EXPECT_TRUE(matchToStockFrame(QImage(), kPal, StockFit::Stretch).isNull());
    EXPECT_TRUE(matchToStockFrame(filled({10, 10}, Qt::gray), StockFrame{}, StockFit::Stretch).isNull());
}

// The extent of the pixels brighter than mid-grey.
QRect brightExtent(const QImage& picture)
{
    QRect extent;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 128)
                extent = extent.united(QRect(x, y, 1, 1));
    return extent;
}

struct CircleCase {
    const char* name;
    QSize picture;
    StockFrame frame;
    StockFit fit;
    friend void PrintTo(const CircleCase& c, std::ostream* out) { *out << c.name; }
};

class Circle : public testing::TestWithParam<CircleCase> {};

TEST_P(Circle, StaysRoundOnTheTv)
{
    const CircleCase& c = GetParam();
    QImage picture = filled(c.picture, Qt::black);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // 60 % of the shorter side: inside what a fill keeps of the picture too.
        const int diameter = std::min(c.picture.width(), c.picture.height()) * 6 / 10;
        painter.drawEllipse(QRect(0, 0, diameter, diameter)
                                .translated((c.picture.width() - diameter) / 2, (c.picture.height() - diameter) / 2));
    }
    const QRect disc = brightExtent(matchToStockFrame(picture, c.frame, c.fit));
    ASSERT_FALSE(disc.isEmpty());
    // On the TV a pixel is pelHeightOverWidth times as high as it is wide.
    const double shownShape = disc.width() / (disc.height() * c.frame.pelHeightOverWidth);
    EXPECT_NEAR(shownShape, 1.0, 0.02) << disc.width() << 'x' << disc.height();
}

INSTANTIATE_TEST_SUITE_P(Cases, Circle,
                         testing::Values(CircleCase{"SmallerKeptNtsc", {160, 100}, kNtsc, StockFit::KeepProportions},
                                         CircleCase{"LargerKeptPal", {3000, 2000}, kPal, StockFit::KeepProportions},
                                         CircleCase{"TallerKeptNtsc", {600, 900}, kNtsc, StockFit::KeepProportions},
                                         CircleCase{"WiderFilledPal", {1600, 600}, kPal, StockFit::FillAndCrop},
                                         CircleCase{"SquareFilledNtsc", {400, 400}, kNtsc, StockFit::FillAndCrop}),
                         [](const testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

TEST(StockHeader, CopiesTheSequenceHeaderAndTheSliceStructure)
{
    StreamFacts facts;
    facts.sequence.horizontalSize = 720;
    facts.sequence.verticalSize = 480;
    facts.sequence.pelAspectRatio = 12;
    facts.sequence.pictureRate = 4;
    facts.sequence.bitRate = 15000;
    facts.sequence.vbvBufferSize = 112;
    facts.sequence.constrainedParametersFlag = true;
    PictureFacts picture;
    for (int row = 1; row <= 30; ++row)
        picture.sliceVerticalPositions << row << row;
    facts.pictures.append(picture);
    facts.groupOfPicturesHeaders = 0;

    EXPECT_EQ(stockHeaderOf(facts), (StreamHeaderCopy{12, 4, 15000, 112, true, 2, false}));

    // One slice over the whole picture does not follow the rows: no slices per row.
    facts.pictures[0].sliceVerticalPositions = {1};
    facts.groupOfPicturesHeaders = 1;
    EXPECT_EQ(stockHeaderOf(facts), (StreamHeaderCopy{12, 4, 15000, 112, true, 0, true}));
}

}  // namespace
