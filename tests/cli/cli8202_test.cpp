// The players' 8202-family images of each mode, made by the test from the
// format's facts: info names the family and its mode, and replace makes an
// output that passes its own check (only the logo and the two sums change)
// and whose sums the test's own reading confirms.
#include <gtest/gtest.h>

#include "clifixture.h"
#include "family8202generator.h"
#include "windowfixture.h"

namespace {

namespace gen = lumvo::firmware::testing;

class Cli8202 : public testing::TestWithParam<gen::ImageRecipe> {};

TEST_P(Cli8202, InfoNamesTheModeAndReplaceKeepsTheSums)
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
                                      .arg(QStringLiteral("0x") + QString::number(image.logoOffset, 16))))
        << info.out.toStdString();

    const CliRun replace = fx.run({QStringLiteral("replace"), QStringLiteral("fw/DVD1.bin"),
                                   QStringLiteral("pics/wide.bmp"), QStringLiteral("-o"), QStringLiteral("out")});
    ASSERT_EQ(replace.exitCode, 0) << replace.err.toStdString();
    const QByteArray output = fx.read(QStringLiteral("out/8202L_DVD1_wide.bin"));
    const gen::ImageBytes stored(output.begin(), output.end());
    ASSERT_EQ(stored.size(), image.stored.size());
    gen::ImageBytes plain = stored;
    gen::referenceTransform(stored, plain, image.transformEnd, image.mode);
    EXPECT_EQ(gen::le32(stored, 0x20), gen::referenceSum(stored, 0x50, image.storedEnd)) << "outer sum";
    EXPECT_EQ(gen::le32(plain, 0x40), gen::referenceSum(plain, 0x50, image.plainEnd)) << "inner sum";
    EXPECT_NE(output, fx.read(QStringLiteral("fw/DVD1.bin")));
    EXPECT_EQ(fx.temporaryLeftovers(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Modes, Cli8202,
                         testing::Values(gen::imageRecipes()[0], gen::imageRecipes()[1], gen::imageRecipes()[2],
                                         gen::imageRecipes()[4]),
                         [](const auto& info) { return info.param.name; });

}  // namespace
