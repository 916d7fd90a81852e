// A logo inside a deflated module whose stored room is far smaller than the
// logo's bytes: the old logo is stuffed with zero bytes before its end code,
// which deflate all but removes. A detailed new picture that fills the old
// logo's bytes would make the module outgrow its room, so lumvo-cli replace
// (exact budget, the default) asks the encoder for smaller budgets until the
// module fits and no offset moves; with rising scales the modules may move,
// and the image must still verify. Judged with the test's own reader.
#include <gtest/gtest.h>

#include "cli8202fixture.h"

#include <algorithm>
#include <string>

namespace {

namespace gen = lumvo::firmware::testing;

constexpr std::size_t kLogoSlot = 3;
constexpr std::size_t kStuffing = 1500;

// ffmpeg's test pattern, stuffed with zero bytes before its end code.
const gen::ImageBytes& stuffedOldLogo()
{
    static const gen::ImageBytes logo = [] {
        gen::ImageBytes stream = gen::ffmpegLogo("testsrc=size=352x240", "-q:v 8");
        if (!stream.empty())
            stream.insert(stream.end() - 4, kStuffing, 0x00);
        return stream;
    }();
    return logo;
}

// A picture of the logo's size with much detail, as a BMP file.
const QByteArray& detailedPicture()
{
    static const QByteArray picture = [] {
        gen::TempFolder folder;
        const auto path = folder / "detail.bmp";
        if (!gen::runFfmpeg("-f lavfi -i testsrc2=size=352x240 -frames:v 1 \"" + path.string() + "\""))
            return QByteArray();
        return gen::toQt(gen::readBytes(path).value_or(gen::ImageBytes{}));
    }();
    return picture;
}

// The logo in module 3, or in the raw slot; the last module has zero bytes
// after its trailer that give way when modules move.
gen::GeneratedImage imageWithLogoIn(int mode, gen::StillPlace place)
{
    return gen::makeImage(
        {.name = "StuffedLogoLastModulePadded", .mode = mode, .logo = place, .paddedSlot = 26, .padding = 0x1000},
        stuffedOldLogo());
}

const gen::StillPlace kInModule{gen::StillWhere::Module, kLogoSlot, 0x300};

// How long the stream is without the zero bytes that pad it to its room.
std::size_t streamLength(const gen::ImageBytes& logo)
{
    std::size_t end = logo.size();
    while (end > 0 && logo[end - 1] == 0)
        --end;
    return end;
}

class CliCompressedRoom : public Cli8202ImageTest {
protected:
    void writeImage(int mode)
    {
        ASSERT_GT(stuffedOldLogo().size(), kStuffing + 1000);
        ASSERT_FALSE(detailedPicture().isEmpty());
        writeFirmware(imageWithLogoIn(mode, kInModule));
        fx.write(QStringLiteral("pics/detail.bmp"), detailedPicture());
    }
};

TEST_F(CliCompressedRoom, ExactFitTakesSmallerBudgetsUntilTheModuleKeepsItsRoom)
{
    ASSERT_NO_FATAL_FAILURE(writeImage(3));
    const gen::GeneratedModule& module = image.modules[kLogoSlot];
    ASSERT_FALSE(module.raw);

    // The stream that fills the old logo's bytes, as the exact fit gives it
    // where no module holds the logo: the same logo in the raw slot.
    const gen::GeneratedImage twin = imageWithLogoIn(3, {gen::StillWhere::RawSlot, 0, 0x40});
    fx.write(QStringLiteral("fw/RAW1.bin"), gen::toQt(twin.stored));
    // Both replacements in one run: the twin's and the one under test.
    const CliRun run = fx.run({arg("replace"), arg("--firmware"), arg("fw/RAW1.bin"), arg("--firmware"),
                               arg("fw/DVD1.bin"), arg("pics/detail.bmp"), arg("-o"), arg("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const gen::LogoChange twinChange =
        gen::checkLogoChange(twin, gen::fromQt(fx.read(QStringLiteral("out/8202L_RAW1_detail.bin"))));
    ASSERT_EQ(twinChange.fault, "");
    const gen::ImageBytes& filling = twinChange.logoNow;
    // Module 3 with that stream in the logo's place, deflated as the writer does.
    gen::ImageBytes refilled = module.inflated;
    std::copy(filling.begin(), filling.end(), refilled.begin() + 0x300);
    const std::size_t refilledLength = gen::rawDeflate(refilled).size() + 8;
    ASSERT_GT(refilledLength, module.stored.size())
        << "the fixture does not force the refit: a stream of " << streamLength(filling) << " of the logo's "
        << filling.size() << " bytes deflates with its module into " << refilledLength << " bytes, within the room of "
        << module.stored.size();

    const gen::ImageBytes output = gen::fromQt(fx.read(QStringLiteral("out/8202L_DVD1_detail.bin")));
    const gen::LogoChange change = gen::checkLogoChange(image, output);
    ASSERT_EQ(change.fault, "");
    // No module moved, and nothing outside module 3 changed but the two sums.
    EXPECT_EQ(change.changed.tableEntries, change.original.tableEntries);
    const std::size_t moduleEnd = module.offset + module.stored.size();
    for (std::size_t at = 0; at < image.storedEnd; ++at) {
        const bool inSums = (at >= 0x20 && at < 0x24) || (at >= 0x40 && at < 0x44);
        if (!inSums && (at < module.offset || at >= moduleEnd) && change.changed.plain[at] != image.plain[at]) {
            ADD_FAILURE() << "plain byte 0x" << std::hex << at << " changed outside module 3";
            break;
        }
    }
    EXPECT_NE(change.logoNow, stuffedOldLogo()) << "the logo was not replaced";
    EXPECT_LT(streamLength(change.logoNow), streamLength(filling)) << "the budget did not come down";
    EXPECT_TRUE(gen::ffmpegDecodes(change.logoNow));
}

class CliCompressedRoomRisingScales
    : public CliCompressedRoom
    , public testing::WithParamInterface<int> {};

// The first scale whose stream fits the logo's bytes makes module 3 outgrow
// its room: the later modules move, and the last one's zero padding gives way.
TEST_P(CliCompressedRoomRisingScales, LaterModulesMoveAndTheImageVerifies)
{
    ASSERT_NO_FATAL_FAILURE(writeImage(GetParam()));
    const CliRun run =
        fx.run({arg("replace"), arg("--no-exact"), arg("fw/DVD1.bin"), arg("pics/detail.bmp"), arg("-o"), arg("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString output = QStringLiteral("out/8202L_DVD1_detail.bin");
    const gen::LogoChange change = gen::checkLogoChange(image, gen::fromQt(fx.read(output)));
    ASSERT_EQ(change.fault, "");
    EXPECT_NE(change.changed.tableEntries, change.original.tableEntries) << "the fixture no longer makes modules move";
    EXPECT_NE(change.logoNow, stuffedOldLogo()) << "the logo was not replaced";
    EXPECT_TRUE(gen::ffmpegDecodes(change.logoNow));

    const CliRun verify = fx.run({arg("verify"), arg("fw/DVD1.bin"), output});
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
}

// Mode 1 leaves the fill as zero bytes; mode 3 transforms the content but
// not the fill behind it.
INSTANTIATE_TEST_SUITE_P(Modes, CliCompressedRoomRisingScales, testing::Values(1, 3),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
