// Firmware that is already unpacked — our container's unpacked form, as
// lib02L.dll --wrap makes it, and an 8202-family image as lib02L.dll unpacks
// it — is read as such: info finds its logo, and replace makes a packed
// firmware that verifies against it. (The unpacker packs such an input, so
// its own bytes are the unpacked image.)
#include "clifixture.h"
#include "family8202generator.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

namespace gen = lumvo::firmware::testing;

struct UnpackedInput {
    const char* name;
    // Writes the unpacked firmware under `name` in the fixture; false when it could not be made.
    bool (*make)(CliFixture& cli, const QString& name);
};

void PrintTo(const UnpackedInput& input, std::ostream* out)
{
    *out << input.name;
}

bool wrappedContainer(CliFixture& cli, const QString& name)
{
    const QString raw = cli.makeFirmware(QStringLiteral("raw.img"), false);
    return !raw.isEmpty() && runBuiltTool(QStringLiteral("lib02L.dll"), {QStringLiteral("--wrap"), raw, cli.path(name)},
                                          cli.workFolder());
}

bool unpacked8202(CliFixture& cli, const QString& name)
{
    const gen::GeneratedImage image = gen::makeStockImage(gen::namedRecipe("Mode4FullHeaderFlash"));
    const QString stored =
        cli.write(QStringLiteral("stored.bin"),
                  QByteArray(reinterpret_cast<const char*>(image.stored.data()), qsizetype(image.stored.size())));
    return runBuiltTool(QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), stored, cli.path(name)},
                        cli.workFolder());
}

class CliUnpackedInputs : public testing::TestWithParam<UnpackedInput> {};

TEST_P(CliUnpackedInputs, InfoFindsTheLogoAndReplaceMakesAFirmwareThatVerifies)
{
    CliFixture cli;
    ASSERT_TRUE(GetParam().make(cli, QStringLiteral("unpacked.bin")));

    const CliRun info = cli.run({QStringLiteral("info"), QStringLiteral("unpacked.bin")});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("logo at"))) << info.out.toStdString();

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 90));
    ASSERT_TRUE(picture.save(cli.path(QStringLiteral("picture.bmp")), "BMP"));
    const CliRun replaced =
        cli.run({QStringLiteral("replace"), QStringLiteral("unpacked.bin"), QStringLiteral("picture.bmp")});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    const QString output = QStringLiteral("8202L_unpacked_picture.bin");
    ASSERT_TRUE(cli.exists(output));
    const CliRun verified = cli.run({QStringLiteral("verify"), QStringLiteral("unpacked.bin"), output});
    EXPECT_EQ(verified.exitCode, 0) << verified.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, CliUnpackedInputs,
                         testing::Values(UnpackedInput{"WrappedContainer", wrappedContainer},
                                         UnpackedInput{"Unpacked8202Image", unpacked8202}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
