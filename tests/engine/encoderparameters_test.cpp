// The encoder parameter file: the exact 21 lines for given values, and the
// file written in D for real pictures.
#include "engine/encoderparameters.h"

#include "testpictures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray expectedParameters(const QByteArray& size, const QByteArray& scale)
{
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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(EncoderParameters, TextFor720x480AtScale5Is468Bytes)
{
    const QByteArray text = encoderParametersText(720, 480, 5);
    EXPECT_EQ(text, expectedParameters("720x480", "5"));
    EXPECT_EQ(text.size(), 468);
}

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

TEST_P(ParameterFileForPicture, WrittenByteForByteInProgramDirectory)
{
    const PictureCase& c = GetParam();
    QTemporaryDir programDirectory;
    ASSERT_TRUE(programDirectory.isValid());
    const QString picture = programDirectory.filePath(QStringLiteral("picture in list.") + c.format);
    ASSERT_TRUE(writeTestFile(picture, encodedPicture(patternedPicture(c.width, c.height), c.format)));
    const QString parameterFile = programDirectory.filePath("Mpgcfg.ini");
    ASSERT_TRUE(writeTestFile(parameterFile, "an earlier, longer parameter file that must be replaced whole"));

    EXPECT_TRUE(writeEncoderParameters(programDirectory.path(), picture, c.scale));
    EXPECT_EQ(readAll(parameterFile), expectedParameters(c.expectedSize, c.expectedScale));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ParameterFileForPicture,
                         testing::Values(PictureCase{"Bmp720x480Scale5", 720, 480, "BMP", 5, "720x480", "5"},
                                         PictureCase{"Jpeg352x288Scale34", 352, 288, "JPEG", 34, "352x288", "34"}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.label; });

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

TEST(EncoderParameters, UnwritableProgramDirectoryIsReported)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    EXPECT_FALSE(writeEncoderParameters(base.filePath("no such folder"), QString(), 5));
}

}  // namespace
