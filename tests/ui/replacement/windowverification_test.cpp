// Through the window: an output that fails its verification is not kept,
// an earlier file of its name stays, and the message tells the reason in
// the window's words.
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "firmware/firmwareconvert.h"
#include "replacementfixture.h"

namespace {

namespace fw = lumvo::firmware;

// The fixture's raw image as lib02L.dll unpacks a container whose checksums are set.
QByteArray unpackedContainer(const QByteArray& body)
{
    const auto view = [](const QByteArray& bytes) {
        return fw::ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    };
    const fw::Bytes wrapped = fw::wrapRawImage(view(body), "DVD-8202L test");
    QByteArray unpacked(reinterpret_cast<const char*>(wrapped.data()), qsizetype(wrapped.size()));
    const std::uint32_t crc = fw::computeChecksum(view(unpacked), fw::ChecksumField::UnpackedBody).value;
    for (int i = 0; i < 4; ++i)
        unpacked[0x40 + i] = char(crc >> (8 * i));
    return unpacked;
}

struct WindowCase {
    const char* name;
    bool container;      // the extraction holds our container, else the raw image
    const char* tool;    // replaced by a stand-in script
    QByteArray script;   // its body; the real tool stays as <tool>.real
    const char* reason;  // the reason's words in the message
};

void PrintTo(const WindowCase& example, std::ostream* out)
{
    *out << example.name;
}

class VerificationInTheWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(VerificationInTheWindow, KeepsNothingAndTellsWhy)
{
    const WindowCase& example = GetParam();
    ReplacementFixture fx;
    if (example.container) {
        const QByteArray image = unpackedContainer(imageWithLogoTwice(sampleLogo(508)));
        fx.setExtraction(image, sampleLogo(508), fx.firmwarePath());
    }
    const QString tool = QString::fromLatin1(example.tool);
    QFile::rename(fx.file(tool), fx.file(tool.left(tool.indexOf(QLatin1Char('.'))) + QStringLiteral(".real")));
    writeScript(fx.file(tool), example.script);
    fx.writeFile(QStringLiteral("NEWROM/8202L_DVD1_one.bin"), "earlier output");
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));

    fx.replaceButton()->click();
    fx.takeFormatWarnings();

    ASSERT_EQ(fx.dialogs().messages.size(), 2);
    const QString output = fx.newRom(QStringLiteral("8202L_DVD1_one.bin"));
    EXPECT_EQ(fx.dialogs().messageHeadlines()[0], QStringLiteral("生成“") + output + QStringLiteral("”失败！"));
    EXPECT_TRUE(fx.dialogs().messages[0].text.contains(QString::fromUtf8(example.reason)))
        << fx.dialogs().messages[0].text.toStdString();
    EXPECT_EQ(readWholeFile(output), QByteArray("earlier output"));
    EXPECT_TRUE(fx.workingFilesLeft().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, VerificationInTheWindow,
    testing::Values(
        WindowCase{"ChecksumToolDoesNothing", true, "libchs.dll", "exit 0\n", "校验和没有设置（0x20）"},
        WindowCase{"PackerChangesAByteOutsideTheLogo", false, "lib02L.dll",
                   "./lib02L.real \"$@\" || exit 1\n"
                   "if [ \"$2\" = ROMN ]; then printf Q | dd of=\"$3\" bs=1 seek=5 conv=notrunc 2>/dev/null; fi\n",
                   "解包后画面以外的数据被改动（0x5）"},
        WindowCase{"PackerWritesAShortFile", false, "lib02L.dll",
                   "./lib02L.real \"$@\" || exit 1\n"
                   "if [ \"$2\" = ROMN ]; then head -c 100 \"$3\" > cut; mv cut \"$3\"; fi\n",
                   "解包后长度与原固件不同"},
        WindowCase{"PackerSpoilsTheLogo", false, "lib02L.dll",
                   "./lib02L.real \"$@\" || exit 1\n"
                   "if [ \"$2\" = ROMN ]; then printf XXXX | dd of=\"$3\" bs=1 seek=300 conv=notrunc 2>/dev/null; fi\n",
                   "中的画面无法解码"}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
