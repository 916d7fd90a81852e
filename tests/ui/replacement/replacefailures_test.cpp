// Failures of one picture that the batch survives: an encoder that fails or
// leaves no stream (never taking the previous picture's stream instead), and
// firmware tools that leave no packed image or an output that cannot be
// written. Each gets its own message; the batch goes on with the next picture.
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

#include "replacementfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::ui;

namespace {

const QString kTitle = QStringLiteral("Lumvo v5.0 for 8202L");

struct EncoderFailureCase {
    const char* name;
    QByteArray failure;  // what the encoder does for the 48 x 48 picture
};

void PrintTo(const EncoderFailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

class EncoderFailure : public testing::TestWithParam<EncoderFailureCase> {};

TEST_P(EncoderFailure, EndsThatPictureWithAMessageAndTheBatchGoesOn)
{
    // The 48 x 48 picture's PPM header has the line "48 48".
    ReplacementFixture fx("if head -c 16 Lumvo.PPM | grep -qa '^48 48'; then\n  " + GetParam().failure + "\nfi\n" +
                          scaledEncoderScript(605, 10));
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    const QString failing = fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(48, 48, "BMP"));
    fx.addPicture(QStringLiteral("three.bmp"), pictureFileBytes(40, 40, "BMP"));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    ASSERT_EQ(fx.dialogs().messages.size(), 2);
    EXPECT_EQ(fx.dialogs().messageHeadlines(),
              (QStringList{QStringLiteral("“") + failing + QStringLiteral("”编码失败！"),
                           QStringLiteral("换画面结束：3 个文件中 2 个成功，1 个失败。")}));
    // Both the message and the summary say why.
    EXPECT_EQ(fx.dialogs().messages[0].text.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(
        fx.dialogs().messages[1].text.contains(QStringLiteral("“") + failing + QStringLiteral("”：编码失败：")));
    EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(fx.newRomFiles(),
              (QStringList{QStringLiteral("8202L_DVD1_one.bin"), QStringLiteral("8202L_DVD1_three.bin")}));
    EXPECT_EQ(fx.replaceList()->currentIndex(), 2);
    EXPECT_TRUE(fx.replaceButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Failures, EncoderFailure,
                         testing::Values(EncoderFailureCase{"ExitCode", "exit 1"},
                                         // The first picture's stream is still in Lumvo.mpg unless it was removed.
                                         EncoderFailureCase{"NoStreamWritten", "exit 0"},
                                         EncoderFailureCase{"EmptyStream", ": > Lumvo.mpg; exit 0"}),
                         [](const testing::TestParamInfo<EncoderFailureCase>& info) {
                             return std::string(info.param.name);
                         });

struct RebuildFailureCase {
    const char* name;
    QByteArray packer;   // stand-in lib02L.dll; empty = keep the real one
    bool newRomBlocked;  // NEWROM is a file, so no output can be written
};

void PrintTo(const RebuildFailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

class RebuildFailure : public testing::TestWithParam<RebuildFailureCase> {};

TEST_P(RebuildFailure, IsReportedPerPictureAndNothingIsCopied)
{
    ReplacementFixture fx;
    if (!GetParam().packer.isEmpty())
        writeScript(fx.file(QStringLiteral("lib02L.dll")), GetParam().packer);
    if (GetParam().newRomBlocked) {
        QDir(fx.file(QStringLiteral("NEWROM"))).removeRecursively();
        fx.writeFile(QStringLiteral("NEWROM"), "not a folder");
    } else {
        // An output left by an earlier run stays whole when no new one is made.
        fx.writeFile(QStringLiteral("NEWROM/8202L_DVD1_one.bin"), "earlier output");
    }
    // A packed image left from an earlier run must not be taken as this one's.
    fx.writeFile(QStringLiteral("ROMN1"), "stale packed image");
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(32, 32, "BMP"));

    fx.replaceButton()->click();
    EXPECT_EQ(fx.takeFormatWarnings(), 0) << "no output was written";

    QStringList expected;
    for (const char* name : {"one", "two"})
        expected << QStringLiteral("生成“") + fx.newRom(QStringLiteral("8202L_DVD1_%1.bin").arg(QLatin1String(name))) +
                        QStringLiteral("”失败！");
    expected << QStringLiteral("换画面结束：2 个文件中 0 个成功，2 个失败。");
    EXPECT_EQ(fx.dialogs().messageHeadlines(), expected);
    EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Error);
    if (!GetParam().newRomBlocked) {
        EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_one.bin")});
        EXPECT_EQ(readWholeFile(fx.newRom(QStringLiteral("8202L_DVD1_one.bin"))), QByteArray("earlier output"));
    }
    EXPECT_TRUE(fx.workingFilesLeft().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Failures, RebuildFailure,
                         testing::Values(RebuildFailureCase{"PackerWritesNothing", "exit 0\n", false},
                                         RebuildFailureCase{"PackerFails", "exit 1\n", false},
                                         RebuildFailureCase{"PackerWritesAnEmptyImage", ": > \"$3\"\n", false},
                                         RebuildFailureCase{"OutputCannotBeWritten", {}, true}),
                         [](const testing::TestParamInfo<RebuildFailureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
