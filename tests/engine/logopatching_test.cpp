// The byte-level rules of the replacement: every occurrence of the old
// stream is overwritten, the new stream is filled up with zero
// bytes, and the output is named after the firmware and the picture.
#include <QDir>
#include <gtest/gtest.h>

#include "engine/firmwarerebuild.h"
#include "engine/logopatching.h"
#include "engine/logosearch.h"

using namespace lumvo::engine;

namespace {

// A stream of `length` bytes from its sequence header to its end code.
QByteArray sampleLogo(qsizetype length, char filler = '\x11')
{
    // The length counts the four-byte sequence header and the four-byte end code, so the filler is
    // length - 8 bytes; sampleLogo(40) is 4 + 32 + 4 = 40 bytes.
    return kSequenceHeaderCode.toByteArray() + QByteArray(length - 8, filler) + kSequenceEndCode.toByteArray();
}

// Places two copies of the logo between runs of 'A', 'B' and 'C'; with a 40-byte logo they start
// at offsets 300 and 540, and the image is 680 bytes.
QByteArray imageWithLogoTwice(const QByteArray& logo)
{
    return QByteArray(300, 'A') + logo + QByteArray(200, 'B') + logo + QByteArray(100, 'C');
}

TEST(ReplaceEveryOccurrence, ReachesAStreamDeepInsideAMultiMegabyteImage)
{
    const QByteArray oldLogo = sampleLogo(4000, '\x11');
    const QByteArray newLogo = sampleLogo(4000, '\x22');
    // 3 << 20 is 3 MiB, so the second copy starts past offset 6 MiB.
    const QByteArray filler(3 << 20, '\x7f');
    EXPECT_TRUE(replaceEveryOccurrence(filler + oldLogo + filler + oldLogo, oldLogo, newLogo) ==
                filler + newLogo + filler + newLogo);
}

TEST(ReplaceEveryOccurrence, OverwritesEachPlaceAndKeepsEveryOtherByte)
{
    const QByteArray oldLogo = sampleLogo(40);
    const QByteArray newLogo = sampleLogo(40, '\x22');
    EXPECT_EQ(replaceEveryOccurrence(imageWithLogoTwice(oldLogo), oldLogo, newLogo), imageWithLogoTwice(newLogo));
}

TEST(ReplaceEveryOccurrence, LeavesTheImageAloneWhenTheLengthsDiffer)
{
    const QByteArray oldLogo = sampleLogo(40);
    const QByteArray image = imageWithLogoTwice(oldLogo);
    // A 39-byte replacement for a 40-byte stream is refused whole and the image comes back
    // unchanged.
    EXPECT_EQ(replaceEveryOccurrence(image, oldLogo, sampleLogo(39)), image);
}

TEST(PaddedStream, FillsUpWithZeroBytesToTheOldLength)
{
    const QByteArray stream = sampleLogo(20);
    EXPECT_EQ(paddedStream(stream, 20), stream);
    // At exactly the old length nothing is added; at 120 the 20-byte stream gets 100 zero bytes.
    EXPECT_EQ(paddedStream(stream, 120), stream + QByteArray(100, '\0'));
}

struct NamingCase {
    QString firmware;
    QString picture;
    QString output;
};

class OutputName : public testing::TestWithParam<NamingCase> {};

TEST_P(OutputName, JoinsTheFirmwareAndPictureBaseNames)
{
    const QString expected =
        QStringLiteral("/D") + QDir::separator() + QStringLiteral("NEWROM") + QDir::separator() + GetParam().output;
    EXPECT_EQ(newFirmwarePath(QStringLiteral("/D"), GetParam().firmware, GetParam().picture), expected);
}

// The cases expect "8202L_", the firmware name without ".bin", an underscore, and the picture name
// with its last four characters dropped: sun.jpeg keeps "sun." and a.b leaves nothing, while
// spaces and non-Latin letters pass through.
INSTANTIATE_TEST_SUITE_P(Names, OutputName,
                         testing::Values(NamingCase{"/fw/DVD1.bin", "/p/logo.bmp", "8202L_DVD1_logo.bin"},
                                         NamingCase{"/fw/DVD1.bin", "/p/sun.jpeg", "8202L_DVD1_sun..bin"},
                                         NamingCase{"/fw/DVD1.bin", "/p/a.b", "8202L_DVD1_.bin"},
                                         NamingCase{"/fw/主板 v2.bin", "/p/标志.jpg", "8202L_主板 v2_标志.bin"}));

}  // namespace
