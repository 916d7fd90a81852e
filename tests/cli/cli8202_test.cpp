// The players' 8202-family images of each mode, made by the test from the
// format's facts: info names the family, its mode and where the logo lies in
// the unpacked form, and replace makes an output that the test's own reader
// finds sound: both sums hold, every module's trailer is good, and only the
// logo (and what holds it) changed.
#include <gtest/gtest.h>

#include "clifixture.h"
#include "family8202reference.h"
#include "windowfixture.h"

namespace {

namespace gen = lumvo::firmware::testing;

class Cli8202 : public testing::TestWithParam<gen::ImageRecipe> {};

TEST_P(Cli8202, InfoNamesTheModeAndReplaceChangesOnlyTheLogo)
{
    CliFixture fx;
    const QByteArray logo = fx.logo();
    ASSERT_GT(logo.size(), 1000);
    const gen::GeneratedImage image = gen::makeImage(GetParam(), gen::ImageBytes(logo.begin(), logo.end()));
    fx.write(QStringLiteral("fw/DVD1.bin"),
             QByteArray(reinterpret_cast<const char*>(image.stored.data()), qsizetype(image.stored.size())));
    fx.write(QStringLiteral("pics/wide.bmp"), pictureFileBytes(160, 112, "BMP"));

    const CliRun info = fx.run({QStringLiteral("info"), QStringLiteral("fw/DVD1.bin")});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("8202-family image, stored (mode %1); checksums hold; logo at %2")
                                      .arg(image.mode)
                                      .arg(QStringLiteral("0x") + QString::number(image.logo->unpackedOffset, 16))))
        << info.out.toStdString();

    const CliRun replace = fx.run({QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin"),
                                   QStringLiteral("pics/wide.bmp"), QStringLiteral("-o"), QStringLiteral("out")});
    ASSERT_EQ(replace.exitCode, 0) << replace.err.toStdString();
    const QByteArray output = fx.read(QStringLiteral("out/8202L_DVD1_wide.bin"));
    const gen::LogoChange change = gen::checkLogoChange(image, gen::ImageBytes(output.begin(), output.end()));
    EXPECT_EQ(change.fault, "");
    EXPECT_FALSE(change.logoNow == image.logo->bytes) << "the logo was not replaced";
    EXPECT_EQ(fx.temporaryLeftovers(), QStringList());
}

// One recipe per mode: the logo in a deflated module or the raw slot, flash
// and bare files, data after E, both header lengths.
INSTANTIATE_TEST_SUITE_P(Modes, Cli8202,
                         testing::Values(gen::namedRecipe("Mode1FlashLogoInModule"),
                                         gen::namedRecipe("Mode2BareLogoInRawSlotOddContent"),
                                         gen::namedRecipe("Mode3FlashSettingsAfterE"),
                                         gen::namedRecipe("Mode4FullHeaderFlash")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
