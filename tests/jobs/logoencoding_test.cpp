// A picture made into a logo for a firmware's room with our real encoder,
// judged by libavcodec: with stock matching the stream has the stock logo's
// size and header values whatever the picture's size and shape, borders are
// black and a circle stays round on the TV; the exact budget fills the room,
// softening a picture too detailed for it when asked; with the settings off
// the parameter file and the stream are what the specified rising scale
// gives.
#include "jobs/logoencoding.h"

#include "engine/encoderparameters.h"
#include "engine/fittingpolicy.h"
#include "engine/pictureconverter.h"
#include "engine/stilldecoder.h"
#include "engine/streamfacts.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

using namespace lumvo::engine;
using namespace lumvo::jobs;

namespace {

// A one-picture stream of ffmpeg's test pattern, standing in for a player's
// stock logo: ffmpeg chooses its header values, slices and GOP header.
QByteArray ffmpegStockLogo(const JobFolder& folder, const QString& size, const QString& aspect, int scale)
{
    // ffmpeg writes into the test's own folder, so each test keeps its own stock.mpg.
    const QString path = folder.file(QStringLiteral("stock.mpg"));
    QProcess ffmpeg;
    QStringList arguments{QStringLiteral("-nostdin"),
                          QStringLiteral("-v"),
                          QStringLiteral("error"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=%1:rate=25").arg(size),
                          QStringLiteral("-frames:v"),
                          QStringLiteral("1"),
                          QStringLiteral("-c:v"),
                          QStringLiteral("mpeg1video"),
                          QStringLiteral("-q:v"),
                          QString::number(scale)};
    // An empty aspect leaves -aspect out, so ffmpeg keeps square pixels, as in the 352x288 row.
    if (!aspect.isEmpty())
        arguments << QStringLiteral("-aspect") << aspect;
    arguments << QStringLiteral("-f") << QStringLiteral("mpeg1video") << QStringLiteral("-y") << path;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // A run longer than two minutes or a nonzero exit gives an empty stream, which callers catch
    // with their isEmpty or read-facts ASSERTs.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return {};
    QByteArray stream = folder.read(QStringLiteral("stock.mpg"));
    // Firmware stores the logo through its end code.
    const QByteArray endCode = QByteArray::fromHex("000001b7");
    // An empty stream passes through unchanged, so callers still see the failure as empty.
    if (!stream.isEmpty() && !stream.endsWith(endCode))
        stream += endCode;
    return stream;
}

// This colour fills the area behind the circle and is checked again just above the decoded circle,
// so a colour shift or a border drawn over the picture fails the test.
const QColor kBackground(70, 40, 150);

// A picture of the given size: a white circle (80 % of the shorter side) on
// a coloured background.
QByteArray circlePicture(const QSize& size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kBackground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // e.g. a 100 x 60 picture gets diameter 48, placed at (26, 6) so that it is centred.
    const int diameter = std::min(size.width(), size.height()) * 8 / 10;
    painter.drawEllipse(QRect((size.width() - diameter) / 2, (size.height() - diameter) / 2, diameter, diameter));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 matters for the JPEG rows; the QBuffer keeps the encoded file in memory until the
    // test writes it with folder.write.
    picture.save(&buffer, format, 95);
    return bytes;
}

// Where the decoded picture is nearly white: the circle.
QRect whiteExtent(const QImage& picture)
{
    QRect extent;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 200)
                extent = extent.united(QRect(x, y, 1, 1));
    return extent;
}

bool nearlyBlack(QRgb pixel)
{
    // A tolerance of 24 per channel allows for coding error in the lossy stream and still tells a
    // border apart from the background colour.
    return qRed(pixel) <= 24 && qGreen(pixel) <= 24 && qBlue(pixel) <= 24;
}

// One row per stock logo that ffmpeg makes (stockSize, stockAspect) and the picture encoded into
// it (picture, format); name is both the printed value and the test-name suffix.
struct StockCase {
    const char* name;
    const char* stockSize;
    const char* stockAspect;  // ffmpeg's -aspect; empty: square pixels
    QSize picture;
    const char* format;
    bool exactBudget;
    friend void PrintTo(const StockCase& c, std::ostream* out) { *out << c.name; }
};

class StockMatching : public testing::TestWithParam<StockCase> {};

TEST_P(StockMatching, GivesAStreamOfTheStockSizeAndHeaderWithARoundCircleInBlackBorders)
{
    const StockCase& c = GetParam();
    // Only the encoder tool is copied in.
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    ExtractedFirmware extracted;
    // The 4 becomes ffmpeg's -q:v for the stock stream.
    extracted.logo = ffmpegStockLogo(folder, QString::fromLatin1(c.stockSize), QString::fromLatin1(c.stockAspect), 4);
    const StreamFactsOutcome stock = readStreamFacts(extracted.logo);
    // Without readable stock facts there is nothing to compare against, so the test stops here and
    // shows the reader's reason.
    ASSERT_TRUE(stock.read()) << stock.reason.toStdString();
    const QString picture = folder.write(QStringLiteral("picture.") + c.format, circlePicture(c.picture, c.format));

    LogoEncodingSettings settings{FittingChoices::risingScalesOnly()};
    settings.matchStock = true;
    settings.exactBudget = c.exactBudget;
    // matchStock makes the encoding follow extracted.logo's header and size; exactBudget turns the
    // fitting into one run aimed at the room.
    const LogoEncoding encoding = encodePictureForLogo(Workspace(folder.path()), picture, extracted, settings);

    ASSERT_EQ(encoding.status, LogoEncodingStatus::Encoded) << encoding.failure.detail.toStdString();
    // The room is the stock logo's own length, so no encoded stream may be longer.
    ASSERT_LE(encoding.fit.stream.size(), extracted.logo.size());
    const DecodedStill decoded = decodeFirstPicture(encoding.fit.stream);
    ASSERT_TRUE(decoded.decoded()) << decoded.reason.toStdString();
    const SequenceHeaderFacts& ours = decoded.facts.sequence;
    const SequenceHeaderFacts& theirs = stock.facts.sequence;
    // Whatever the picture's size, e.g. 3000 x 2000, the decoded frame must have the stock's size,
    // 720 x 480 for that row.
    EXPECT_EQ(decoded.picture.size(), QSize(theirs.horizontalSize, theirs.verticalSize));
    EXPECT_EQ(ours.horizontalSize, theirs.horizontalSize);
    EXPECT_EQ(ours.verticalSize, theirs.verticalSize);
    EXPECT_EQ(ours.pelAspectRatio, theirs.pelAspectRatio);
    EXPECT_EQ(ours.pictureRate, theirs.pictureRate);
    EXPECT_EQ(ours.bitRate, theirs.bitRate);
    EXPECT_EQ(ours.vbvBufferSize, theirs.vbvBufferSize);
    EXPECT_EQ(ours.constrainedParametersFlag, theirs.constrainedParametersFlag);
    // Slices per macroblock row and the presence of a GOP header are ffmpeg's choices, and the
    // encoded stream must copy them.
    EXPECT_EQ(decoded.facts.slicesPerMacroblockRow(), stock.facts.slicesPerMacroblockRow());
    EXPECT_EQ(decoded.facts.hasGroupOfPicturesHeader(), stock.facts.hasGroupOfPicturesHeader());
    EXPECT_TRUE(decoded.facts.endsWithSequenceEndCode);
    // One run of our encoder; these simple pictures reach the smallest
    // scale before they fill the room (the fill is judged by ExactFit).
    if (c.exactBudget) {
        EXPECT_EQ(encoding.fit.trials, 1);
    }

    // The circle, measured on the decoded picture as the TV shows its pixels.
    const QRect circle = whiteExtent(decoded.picture);
    ASSERT_FALSE(circle.isEmpty());
    // e.g. a 100 x 90 extent passes when pel is about 1.11, since 100 / (90 × 1.11) ≈ 1.00.
    const double pel = pelHeightOverWidth(theirs.pelAspectRatio);
    EXPECT_NEAR(circle.width() / (circle.height() * pel), 1.0, 0.02) << circle.width() << 'x' << circle.height();

    // The picture's display shape against the frame's: borders at the sides
    // of a narrower picture, above and below a wider one; each is black.
    const QImage& frame = decoded.picture;
    const double pictureShape = double(c.picture.width()) / c.picture.height();
    // e.g. the 100 x 60 picture (shape 1.67) is wider than a 4:3 display (1.33), so its borders
    // are above and below; the 300 x 500 picture (0.6) gets borders at the sides.
    const bool sideBorders = pictureShape < theirs.displayAspectRatio();
    // At every third position along the bordered edges, the four outermost pixels on both opposite
    // edges must be nearly black; the ASSERT stops at the first bad pixel and prints its
    // coordinates.
    for (int along = 0; along < (sideBorders ? frame.height() : frame.width()); along += 3)
        for (int into = 0; into < 4; ++into) {
            const QPoint first = sideBorders ? QPoint(into, along) : QPoint(along, into);
            const QPoint last =
                sideBorders ? QPoint(frame.width() - 1 - into, along) : QPoint(along, frame.height() - 1 - into);
            ASSERT_TRUE(nearlyBlack(frame.pixel(first))) << first.x() << ',' << first.y();
            ASSERT_TRUE(nearlyBlack(frame.pixel(last))) << last.x() << ',' << last.y();
        }
    // Inside, just above the circle, the picture's background.
    const QRgb inside = frame.pixel(frame.width() / 2, circle.top() - 12);
    EXPECT_NEAR(qBlue(inside), kBackground.blue(), 24);
    EXPECT_NEAR(qRed(inside), kBackground.red(), 24);
}

// The last row keeps exactBudget false to show that the rising-scale fit also matches the stock;
// the lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockMatching,
    testing::Values(StockCase{"SmallerBmpInto720x480FourByThree", "720x480", "4:3", {100, 60}, "BMP", true},
                    StockCase{"JpegInto720x576SixteenByNine", "720x576", "16:9", {384, 288}, "JPEG", true},
                    StockCase{"LargerPhotoInto720x480FourByThree", "720x480", "4:3", {3000, 2000}, "JPEG", true},
                    StockCase{"TallerPictureInto352x288SquarePixels", "352x288", "", {300, 500}, "BMP", true},
                    StockCase{"RisingScaleAlsoMatchesTheStock", "720x576", "4:3", {640, 360}, "BMP", false}),
    [](const testing::TestParamInfo<StockCase>& info) { return std::string(info.param.name); });

// The stock is 352 x 240 with square pixels, the same size as the picture, so the picture needs no
// scaling or border.
TEST(StockMatching, APictureAtTheStockSizeIsEncodedPixelForPixel)
{
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    ExtractedFirmware extracted;
    extracted.logo = ffmpegStockLogo(folder, QStringLiteral("352x240"), {}, 4);
    ASSERT_FALSE(extracted.logo.isEmpty());
    const QByteArray bytes = circlePicture(QSize(352, 240), "BMP");
    const QString picture = folder.write(QStringLiteral("same-size.bmp"), bytes);

    LogoEncodingSettings settings{FittingChoices::risingScalesOnly()};
    settings.matchStock = true;
    ASSERT_EQ(encodePictureForLogo(Workspace(folder.path()), picture, extracted, settings).status,
              LogoEncodingStatus::Encoded);

    // Lumvo.PPM is the picture itself, as the specified converter writes it.
    const QString reference = folder.file(QStringLiteral("reference.ppm"));
    // The reference comes from the same convertPicture, so Lumvo.PPM must match that conversion
    // byte for byte.
    ASSERT_FALSE(convertPicture(picture, reference).failed());
    EXPECT_EQ(folder.read(QStringLiteral("Lumvo.PPM")), folder.read(QStringLiteral("reference.ppm")));
}

TEST(StockMatching, AStockLogoWhoseHeaderCannotBeReadLeavesThePictureAsItIs)
{
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    ExtractedFirmware extracted;
    // The start codes around filler: no readable sequence header.
    extracted.logo = logoStream(60000);
    const QString picture = folder.write(QStringLiteral("small.bmp"), bmpPicture(64, 48));

    LogoEncodingSettings settings{FittingChoices::risingScalesOnly()};
    settings.matchStock = true;
    const LogoEncoding encoding = encodePictureForLogo(Workspace(folder.path()), picture, extracted, settings);

    ASSERT_EQ(encoding.status, LogoEncodingStatus::Encoded);
    const DecodedStill decoded = decodeFirstPicture(encoding.fit.stream);
    ASSERT_TRUE(decoded.decoded());
    EXPECT_EQ(decoded.picture.size(), QSize(64, 48));
    // The parameter file must be exactly the text for 64 x 48 at scale 5, the first rising trial.
    EXPECT_EQ(folder.read(QStringLiteral("Mpgcfg.ini")), encoderParametersText(64, 48, 5));
}

TEST(SettingsOff, TheParameterFileAndTheStreamAreThoseOfTheSpecifiedRisingScale)
{
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    ExtractedFirmware extracted;
    extracted.logo = ffmpegStockLogo(folder, QStringLiteral("720x480"), QStringLiteral("4:3"), 4);
    ASSERT_FALSE(extracted.logo.isEmpty());
    const QString picture = folder.write(QStringLiteral("wide.bmp"), circlePicture(QSize(200, 100), "BMP"));

    // The settings are built from the rising scales alone, with matchStock and exactBudget left at
    // their defaults.
    const LogoEncoding encoding =
        encodePictureForLogo(Workspace(folder.path()), picture, extracted, {FittingChoices::risingScalesOnly()});

    ASSERT_EQ(encoding.status, LogoEncodingStatus::Encoded);
    // The first trial (scale 5) fits; its file is the 21 specified lines alone.
    EXPECT_EQ(encoding.fit.trials, 1);
    EXPECT_EQ(folder.read(QStringLiteral("Mpgcfg.ini")), encoderParametersText(200, 100, 5));
    // The returned stream must equal Lumvo.mpg as the encoder left it in the folder.
    EXPECT_EQ(encoding.fit.stream, folder.read(QStringLiteral("Lumvo.mpg")));
    const DecodedStill decoded = decodeFirstPicture(encoding.fit.stream);
    ASSERT_TRUE(decoded.decoded());
    // The picture is encoded at its own 200 x 100, not at the stock's 720 x 480.
    EXPECT_EQ(decoded.picture.size(), QSize(200, 100));
}

// A picture with detail everywhere: waves, edges and grain.
QImage detailedPicture(const QSize& size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    // The seed is mixed into the start state, so each seed gives different grain that is the same
    // on every run.
    std::uint32_t state = 2166136261u ^ std::uint32_t(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // One linear congruential step per pixel; the unsigned arithmetic wraps modulo 2^32.
            state = state * 1664525u + 1013904223u;
            // The top five bits give a grain of 0..31.
            const int grain = int(state >> 27);
            const double wave = std::sin(x / (9.0 + seed)) * std::cos(y / 13.0);
            // wave lies in −1..1, so red spans 28..228 before grain is added; the clamp keeps the
            // sum within 0..255.
            const int red = std::clamp(int(128 + 100 * wave) + grain, 0, 255);
            // 24-pixel squares alternate between bright and dark green, and the seed's parity
            // shifts the pattern; grain pulls each square toward the middle.
            const int green = ((x / 24 + y / 24 + seed) % 2) ? 210 - grain : 40 + grain;
            // Blue ramps up from 0 at the left edge across the width.
            picture.setPixel(x, y, qRgb(red, green, (x * 255) / size.width()));
        }
    return picture;
}

struct BudgetCase {
    const char* name;
    QSize size;
    qsizetype budget;
    int minimum;  // the window's 最小值: the smallest scale is one more
    friend void PrintTo(const BudgetCase& c, std::ostream* out) { *out << c.name; }
};

class ExactFit : public testing::TestWithParam<BudgetCase> {};

TEST_P(ExactFit, FillsTheBudgetToWithinOnePercentInOneRun)
{
    const BudgetCase& c = GetParam();
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    ASSERT_FALSE(
        writePicture(detailedPicture(c.size, int(c.budget % 7)), folder.file(QStringLiteral("Lumvo.PPM"))).failed());
    ContractTrialEncoder encoder(Workspace(folder.path()), QString());
    TrialRequest base;
    base.pictureSize = c.size;

    // The fit must succeed in a single trial, whatever the budget.
    const LogoFitOutcome outcome = ExactBudgetFit(c.minimum, base).fit(encoder, c.budget);

    ASSERT_EQ(outcome.status, LogoFitStatus::Fitted) << outcome.smallestLength;
    EXPECT_EQ(outcome.trials, 1);
    EXPECT_LE(outcome.stream.size(), c.budget);
    // Integer division: for 2048 the floor is 2048 × 99 / 100 = 2027, so the stream must be
    // 2027..2048 bytes.
    EXPECT_GE(outcome.stream.size(), c.budget * 99 / 100);
    const DecodedStill decoded = decodeFirstPicture(outcome.stream);
    ASSERT_TRUE(decoded.decoded()) << decoded.reason.toStdString();
    EXPECT_EQ(decoded.picture.size(), c.size);
}

// At 720 x 576 the larger budgets use a smaller minimum: 2 for 60000 and 1 for 100000.
INSTANTIATE_TEST_SUITE_P(
    Budgets, ExactFit,
    testing::Values(BudgetCase{"Qcif2KB", {176, 144}, 2048, 4}, BudgetCase{"Cif10KB", {352, 288}, 10000, 4},
                    BudgetCase{"Ntsc20KB", {720, 480}, 20000, 4}, BudgetCase{"Pal30KB", {720, 576}, 30000, 4},
                    BudgetCase{"Pal60KB", {720, 576}, 60000, 2}, BudgetCase{"Pal100KB", {720, 576}, 100000, 1}),
    [](const testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

TEST(ExactFit, ABudgetBelowTheCoarsestStreamIsRefusedWithItsSmallestLength)
{
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    ASSERT_FALSE(writePicture(detailedPicture({720, 576}, 1), folder.file(QStringLiteral("Lumvo.PPM"))).failed());
    ContractTrialEncoder encoder(Workspace(folder.path()), QString());
    TrialRequest base;
    base.pictureSize = QSize(720, 576);

    // 1500 bytes is below what the coarsest scale gives for this detailed 720 x 576 picture.
    const LogoFitOutcome outcome = ExactBudgetFit(4, base).fit(encoder, 1500);

    EXPECT_EQ(outcome.status, LogoFitStatus::TooLarge);
    EXPECT_EQ(outcome.trials, 1) << "the encoder's report ends the fitting";
    EXPECT_GT(outcome.smallestLength, 1500);
    EXPECT_FALSE(folder.exists(QStringLiteral("Lumvo.mpg"))) << "nothing written";
}

// Noise: no scale makes it small. At 176 x 144 our encoder's coarsest plain
// stream takes about 2,500 bytes and the floor about 400.
QByteArray noisePicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The fixed start of 12345 makes every run build the same noise.
            state = state * 1103515245u + 12345u;
            // Three different bytes of the state give red, green and blue.
            picture.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 255, int(state >> 8) & 255));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// One setting pair and room, with the outcome expected for them.
struct SoftenCase {
    const char* name;
    bool exactBudget;
    bool softenToFit;
    qsizetype room;
    LogoEncodingStatus status;
    bool softened;    // the stream kept was softened
    bool keyWritten;  // the encoder was asked to soften (SOFTEN_TO_FIT 1)
    friend void PrintTo(const SoftenCase& c, std::ostream* out) { *out << c.name; }
};

class SoftenToFit : public testing::TestWithParam<SoftenCase> {};

TEST_P(SoftenToFit, FillsARoomBelowTheCoarsestStreamOnlyWhenAskedWithAnExactFit)
{
    const SoftenCase& c = GetParam();
    const JobFolder folder({QStringLiteral("Lumvo.dll")});
    const QString picture = folder.write(QStringLiteral("noise.bmp"), noisePicture({176, 144}));
    ExtractedFirmware extracted;
    // The stock logo is room bytes long, so room is also the budget, e.g. 1200 = 4 + 1192 + 4.
    extracted.logo = logoStream(c.room);
    LogoEncodingSettings settings;
    settings.exactBudget = c.exactBudget;
    settings.softenToFit = c.softenToFit;
    settings.maximum = 3;  // rising scales: three trials show enough

    const LogoEncoding encoding = encodePictureForLogo(Workspace(folder.path()), picture, extracted, settings);

    ASSERT_EQ(encoding.status, c.status) << encoding.fit.smallestLength;
    EXPECT_EQ(encoding.fit.softened.has_value(), c.softened);
    // Whether the key was written is judged from the parameter file left in the folder.
    EXPECT_EQ(folder.read(QStringLiteral("Mpgcfg.ini")).contains("SOFTEN_TO_FIT 1"), c.keyWritten);
    if (c.status != LogoEncodingStatus::Encoded) {
        // A refused encoding stops here because there is no stream to measure.
        EXPECT_GT(encoding.fit.smallestLength, c.room) << "the refusal names a length the room cannot take";
        return;
    }
    EXPECT_LE(encoding.fit.stream.size(), c.room);
    // 1200 × 99 / 100 = 1188, so a kept stream is 1188..1200 bytes.
    EXPECT_GE(encoding.fit.stream.size(), c.room * 99 / 100);
    const SoftenedFit& softened = *encoding.fit.softened;
    // The room lies between the softened floor and the plain stream's length, which is the only
    // case where softening is used.
    EXPECT_LT(softened.floorLength, c.room);
    EXPECT_GT(softened.unsoftenedLength, c.room) << "softened only because the plain stream was too long";
    // The strength must lie strictly between 0 and 1.
    EXPECT_GT(softened.strength, 0.0);
    EXPECT_LT(softened.strength, 1.0);
    EXPECT_GT(softened.ssim, 0.0);
    EXPECT_GT(softened.lumaPsnr, 5.0);
    const DecodedStill decoded = decodeFirstPicture(encoding.fit.stream);
    ASSERT_TRUE(decoded.decoded()) << decoded.reason.toStdString();
    EXPECT_EQ(decoded.picture.size(), QSize(176, 144));
}

// The rows: softening within 1200 bytes; the same room refused without softening; 300 bytes, below
// the floor of about 400, refused even though the key was written; and rising scales, which
// neither soften nor write the key.
INSTANTIATE_TEST_SUITE_P(
    Rooms, SoftenToFit,
    testing::Values(
        SoftenCase{"SoftenedWithinTheRoom", true, true, 1200, LogoEncodingStatus::Encoded, true, true},
        SoftenCase{"OffTheCoarsestStreamIsTooLarge", true, false, 1200, LogoEncodingStatus::TooLarge, false, false},
        SoftenCase{"BelowTheFloorIsTooLarge", true, true, 300, LogoEncodingStatus::TooLarge, false, true},
        SoftenCase{"RisingScalesNeverSoften", false, true, 1200, LogoEncodingStatus::TooLarge, false, false}),
    [](const testing::TestParamInfo<SoftenCase>& info) { return std::string(info.param.name); });

}  // namespace
