// The encoder parameter file: the exact 21 lines for given values, and the
// file written in D for real pictures.
#include "engine/encoderparameters.h"

#include "picturefiles.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lumvo::engine;

namespace {

// Builds the whole file the encoder expects for a picture, so tests can compare whole files byte
// for byte. It has 21 lines, each ending in CRLF. Only the YUV_SIZE and IQSCALE values change
// between calls, so any other difference in a written file shows up as a mismatch.
QByteArray expectedParameters(const QByteArray& size, const QByteArray& scale)
{
    // Each key is padded with spaces to 19 columns, so its value starts in column 20. For example,
    // "PATTERN" is 7 characters followed by 12 spaces.
    return "PATTERN            I\r\n"
           "OUTPUT             Lumvo.mpg\r\n"
           "GOP_SIZE           1\r\n"
           "SLICES_PER_FRAME   1\r\n"
           "BASE_FILE_FORMAT   PPM\r\n"
           "YUV_SIZE           " +
           size +
           "\r\n"
           "INPUT_CONVERT      *\r\n"
           "INPUT_DIR          .\r\n"
           "INPUT\r\n"
           "Lumvo.PPM\r\n"
           "END_INPUT\r\n"
           "IQSCALE            " +
           scale +
           "\r\n"
           "END_INPUT\r\n"
           "PQSCALE            10\r\n"
           "BQSCALE            25\r\n"
           "PIXEL              HALF\r\n"
           "RANGE              10\r\n"
           "PSEARCH_ALG        LOGARITHMIC\r\n"
           "BSEARCH_ALG        CROSS2\r\n"
           "REFERENCE_FRAME    DECODED\r\n"
           "USER_DATA          userdata.txt\r\n";
}

// Gives "<missing>" when the file cannot be opened. A file that was never written then fails the
// comparison with readable text instead of comparing as an empty array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// 468 is the sum of the 21 line lengths for these values. Each padded line is 19 bytes plus its
// value plus 2 for CRLF, so "YUV_SIZE 720x480" is 19+7+2 = 28 and "IQSCALE 5" is 22. The seven
// lines without padding are counted by their own length plus 2.
TEST(EncoderParameters, TextFor720x480AtScale5Is468Bytes)
{
    const QByteArray text = encoderParametersText(720, 480, 5);
    EXPECT_EQ(text, expectedParameters("720x480", "5"));
    EXPECT_EQ(text.size(), 468);
}

// Each case names a picture's format, size and scale, together with the size and scale text the
// file must carry. PrintTo makes gtest print only the label.
struct PictureCase {
    const char* label;
    int width;
    int height;
    const char* format;
    int scale;
    QByteArray expectedSize;
    QByteArray expectedScale;
    friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }
};

class ParameterFileForPicture : public testing::TestWithParam<PictureCase> {};

// The picture is written in the given format under a name with spaces in it. Its size in the file
// must come from reading that picture.
TEST_P(ParameterFileForPicture, WrittenByteForByteInProgramDirectory)
{
    const PictureCase& c = GetParam();
    QTemporaryDir programDirectory;
    ASSERT_TRUE(programDirectory.isValid());
    const QString picture = programDirectory.filePath(QStringLiteral("picture in list.") + c.format);
    ASSERT_TRUE(writeTestFile(picture, encodedPicture(patternedPicture(c.width, c.height), c.format)));
    const QString parameterFile = programDirectory.filePath("Mpgcfg.ini");
    // A stale file is put in place first. The whole new file is then compared, so any leftover
    // bytes from the old file would fail the test.
    ASSERT_TRUE(writeTestFile(parameterFile, "an earlier, longer parameter file that must be replaced whole"));

    EXPECT_TRUE(writeEncoderParameters(programDirectory.path(), picture, c.scale));
    EXPECT_EQ(readAll(parameterFile), expectedParameters(c.expectedSize, c.expectedScale));
}

// Scale 34 is written as two digits, just as given. This makes the JPEG file one byte longer than
// the 468 of the BMP case.
INSTANTIATE_TEST_SUITE_P(Pictures, ParameterFileForPicture,
                         testing::Values(PictureCase{"Bmp720x480Scale5", 720, 480, "BMP", 5, "720x480", "5"},
                                         PictureCase{"Jpeg352x288Scale34", 352, 288, "JPEG", 34, "352x288", "34"}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.label; });

// Splitting at '\n' gives 22 pieces: the 21 lines plus an empty piece after the final CRLF. Index
// 11 is the twelfth line, IQSCALE, and only that line may differ between the two scales.
TEST(EncoderParameters, TwoScalesForOnePictureDifferOnlyInTheScaleLine)
{
    const QList<QByteArray> low = encoderParametersText(352, 288, 2).split('\n');
    const QList<QByteArray> high = encoderParametersText(352, 288, 31).split('\n');
    ASSERT_EQ(low.size(), high.size());
    for (qsizetype index = 0; index < low.size(); ++index) {
        if (index == 11)
            EXPECT_NE(low[index], high[index]);
        else
            EXPECT_EQ(low[index], high[index]) << "line " << index + 1;
    }
}

// A file that is not a picture still produces a complete parameter file, with size 0x0. The call
// reports success, and the earlier file is replaced.
TEST(EncoderParameters, UnreadablePictureGivesZeroSizeAndReplacesTheFile)
{
    QTemporaryDir programDirectory;
    ASSERT_TRUE(programDirectory.isValid());
    const QString parameterFile = programDirectory.filePath("Mpgcfg.ini");
    ASSERT_TRUE(writeTestFile(parameterFile, encoderParametersText(640, 480, 3)));
    const QString notAPicture = programDirectory.filePath("notes.jpg");
    ASSERT_TRUE(writeTestFile(notAPicture, "just some text"));

    EXPECT_TRUE(writeEncoderParameters(programDirectory.path(), notAPicture, 7));
    EXPECT_EQ(readAll(parameterFile), expectedParameters("0x0", "7"));
}

// An empty picture path and a folder that does not exist must make the write report false.
TEST(EncoderParameters, UnwritableProgramDirectoryIsReported)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    EXPECT_FALSE(writeEncoderParameters(base.filePath("no such folder"), QString(), 5));
}

// The extras are written after the 21 fixed lines. The lines field holds exactly that tail.
struct ExtrasCase {
    const char* label;
    EncoderExtras extras;
    QByteArray lines;  // what follows the 21 specified lines
    friend void PrintTo(const ExtrasCase& c, std::ostream* out) { *out << c.label; }
};

class OwnKeys : public testing::TestWithParam<ExtrasCase> {};

// Extras are written as key, one space and value, without the 19-column padding of the fixed
// lines. They come after IQSCALE's block, at the very end.
TEST_P(OwnKeys, FollowTheSpecifiedLinesAsKeyAndValue)
{
    const ExtrasCase& c = GetParam();
    EXPECT_EQ(encoderParametersText(720, 480, 6, c.extras), expectedParameters("720x480", "6") + c.lines);
}

// These cases fix the rules for extras. A targetBytes or minimumScale of 0 leaves its line out.
// SOFTEN_TO_FIT appears only alongside TARGET_BYTES. Header fields follow in a fixed order, with
// booleans written as 0 or 1. SLICES_PER_ROW is dropped when it is 0, but VBV_BUFFER_SIZE 0 is
// still written.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnKeys,
    testing::Values(ExtrasCase{"None", {}, ""},
                    ExtrasCase{"Budget", {40960, 5, std::nullopt}, "TARGET_BYTES 40960\r\nMIN_IQSCALE 5\r\n"},
                    ExtrasCase{"BudgetWithoutSmallestScale", {2048, 0, std::nullopt}, "TARGET_BYTES 2048\r\n"},
                    ExtrasCase{"SoftenedBudget",
                               {40960, 5, std::nullopt, true},
                               "TARGET_BYTES 40960\r\nMIN_IQSCALE 5\r\nSOFTEN_TO_FIT 1\r\n"},
                    ExtrasCase{"SofteningWithoutBudget", {0, 0, std::nullopt, true}, ""},
                    ExtrasCase{
                        "SoftenedBudgetAndStockHeader",
                        {9000, 0, StreamHeaderCopy{12, 4, 262143, 112, false, 1, false}, true},
                        "TARGET_BYTES 9000\r\nSOFTEN_TO_FIT 1\r\nASPECT_RATIO_CODE 12\r\nFRAME_RATE_CODE 4\r\n"
                        "BIT_RATE 262143\r\nVBV_BUFFER_SIZE 112\r\nCONSTRAINED_PARAMETERS 0\r\nSLICES_PER_ROW 1\r\n"
                        "GOP_HEADER 0\r\n"},
                    ExtrasCase{"StockHeader",
                               {0, 0, StreamHeaderCopy{12, 4, 262143, 112, true, 1, true}},
                               "ASPECT_RATIO_CODE 12\r\nFRAME_RATE_CODE 4\r\nBIT_RATE 262143\r\nVBV_BUFFER_SIZE 112\r\n"
                               "CONSTRAINED_PARAMETERS 1\r\nSLICES_PER_ROW 1\r\nGOP_HEADER 1\r\n"},
                    ExtrasCase{"StockHeaderOneSlicePerFrameNoGroupHeader",
                               {0, 0, StreamHeaderCopy{3, 3, 1875, 20, false, 0, false}},
                               "ASPECT_RATIO_CODE 3\r\nFRAME_RATE_CODE 3\r\nBIT_RATE 1875\r\nVBV_BUFFER_SIZE 20\r\n"
                               "CONSTRAINED_PARAMETERS 0\r\nGOP_HEADER 0\r\n"},
                    ExtrasCase{"BudgetAndStockHeader",
                               {100000, 31, StreamHeaderCopy{8, 3, 400, 0, false, 2, true}},
                               "TARGET_BYTES 100000\r\nMIN_IQSCALE 31\r\nASPECT_RATIO_CODE 8\r\nFRAME_RATE_CODE 3\r\n"
                               "BIT_RATE 400\r\nVBV_BUFFER_SIZE 0\r\nCONSTRAINED_PARAMETERS 0\r\nSLICES_PER_ROW 2\r\n"
                               "GOP_HEADER 1\r\n"}),
    [](const testing::TestParamInfo<ExtrasCase>& info) { return std::string(info.param.label); });

// This overload takes the size directly instead of a picture path, so no picture file is read. It
// must still add the budget keys after the fixed lines.
TEST(EncoderParameters, AConvertedPictureOfAKnownSizeIsWrittenWithItsKeys)
{
    QTemporaryDir programDirectory;
    ASSERT_TRUE(programDirectory.isValid());
    EncoderExtras extras;
    extras.targetBytes = 30000;
    extras.minimumScale = 5;
    EXPECT_TRUE(writeEncoderParameters(programDirectory.path(), QSize(720, 576), 5, extras));
    EXPECT_EQ(readAll(programDirectory.filePath("Mpgcfg.ini")),
              expectedParameters("720x576", "5") + "TARGET_BYTES 30000\r\nMIN_IQSCALE 5\r\n");
}

}  // namespace
