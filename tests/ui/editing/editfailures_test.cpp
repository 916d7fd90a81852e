// Pictures that fail in the edit batch: each gets its message (or, with no
// stream from the encoder, none), an earlier C array file of the same name
// stays as it was, and the batch goes on to the next picture.
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editingfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::ui;

namespace {

// Stand-in encoders that fail only for the first picture of each case (the
// larger one, 32x32: its PPM is over 3000 bytes) and copy the PPM otherwise.
const QByteArray kFailsForLargePicture =
    QByteArray("if [ $(wc -c < Lumvo.PPM) -gt 1000 ]; then exit 1; fi\n") + kCopyPpmEncoder;
const QByteArray kNoStreamForLargePicture =
    QByteArray("if [ $(wc -c < Lumvo.PPM) -gt 1000 ]; then exit 0; fi\n") + kCopyPpmEncoder;

enum class Fault { NotAPicture, EncoderFails, EncoderWritesNothing, ArrayFileUnwritable };

struct FailureCase {
    const char* name;
    Fault fault;
    QByteArray encoder;
    const char* message;  // "" = no message for the failing picture; %1 = the C array file's path
    // How the summary's line of the picture begins: "“picture”：" and this,
    // or with %1 (the picture's path) this alone, as it names the picture.
    const char* reason;
};

class EditFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EditFailureTest, ReportsSkipsAndGoesOn)
{
    const FailureCase& testCase = GetParam();
    EditingFixture fx(testCase.encoder);
    const QString saveFolder = fx.file(QStringLiteral("out")) + QDir::separator();
    QDir().mkpath(saveFolder);
    fx.window().editPage().state().saveDirectory = saveFolder;

    const QString failingArrayFile = saveFolder + QStringLiteral("Lumvo_failing.c");
    const QByteArray earlierText = "earlier C array text\r\n";
    if (testCase.fault == Fault::ArrayFileUnwritable)
        QDir().mkpath(failingArrayFile);  // a folder in the file's place
    else
        fx.writeFile(QStringLiteral("out/Lumvo_failing.c"), earlierText);
    // A stream left by an earlier run must never be converted in place of a new one.
    fx.writeFile(QStringLiteral("Lumvo.mpg"), "stale stream of an earlier picture");

    const QByteArray failingPicture =
        testCase.fault == Fault::NotAPicture ? QByteArray("not a picture at all") : pictureFileBytes(32, 32, "BMP");
    const QByteArray nextPicture = pictureFileBytes(16, 16, "JPEG");
    fx.addPicture(QStringLiteral("failing.bmp"), failingPicture);
    fx.addPicture(QStringLiteral("next.jpg"), nextPicture);
    fx.editList()->setCurrentIndexQuietly(0);

    fx.editButton()->click();

    QStringList expected;
    const QString failureMessage = QString::fromUtf8(testCase.message);
    if (failureMessage.contains(QStringLiteral("%1")))
        expected << failureMessage.arg(failingArrayFile);
    else if (!failureMessage.isEmpty())
        expected << failureMessage;
    // A batch with a failure ends with a summary naming the picture and why.
    expected << QStringLiteral("编辑文件结束：2 个文件中 1 个成功，1 个失败。");
    EXPECT_EQ(fx.dialogs().messageHeadlines(), expected);
    for (const RecordedMessage& message : fx.dialogs().messages) {
        EXPECT_EQ(message.title, QStringLiteral("Lumvo v5.0 for 8202L"));
        EXPECT_EQ(message.icon, &message == &fx.dialogs().messages.last() ? MessageIcon::Warning : MessageIcon::Error);
    }
    const QString summary = fx.dialogs().messages.last().text;
    const QString failingPath = fx.editList()->entryText(0);
    const QString reason = QString::fromUtf8(testCase.reason);
    const QString line = reason.contains(QStringLiteral("%1"))
                             ? QStringLiteral("\n") + reason.arg(failingPath)
                             : QStringLiteral("\n“") + failingPath + QStringLiteral("”：") + reason;
    EXPECT_TRUE(summary.contains(line)) << summary.toStdString();
    EXPECT_EQ(summary.count(failingPath), 1) << "the summary names the picture once: " << summary.toStdString();

    if (testCase.fault == Fault::ArrayFileUnwritable)
        EXPECT_TRUE(QFileInfo(failingArrayFile).isDir());
    else
        EXPECT_EQ(EditingFixture::readFile(failingArrayFile), earlierText);
    const QByteArray nextText = EditingFixture::readFile(saveFolder + QStringLiteral("Lumvo_next.c"));
    EXPECT_EQ(arrayBytesOf(nextText), ppmOfPicture(nextPicture));
    EXPECT_EQ(fx.window().editPage().state().lastArrayText, nextText);
    EXPECT_EQ(fx.encoderRunCount(), testCase.fault == Fault::NotAPicture ? 1 : 2);
    EXPECT_EQ(QDir(saveFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Lumvo_failing.c"), QStringLiteral("Lumvo_next.c")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditFailureTest,
                         ::testing::Values(FailureCase{"ConverterFails", Fault::NotAPicture, kCopyPpmEncoder,
                                                       "编辑文件失败！", "“%1”不是可以读取的BMP或JPEG图片"},
                                           FailureCase{"EncoderFails", Fault::EncoderFails, kFailsForLargePicture,
                                                       "编辑文件失败！", "Lumvo.dll出错"},
                                           FailureCase{"EncoderWritesNoStream", Fault::EncoderWritesNothing,
                                                       kNoStreamForLargePicture, "", "没有生成“"},
                                           FailureCase{"ArrayFileUnwritable", Fault::ArrayFileUnwritable,
                                                       kCopyPpmEncoder, "写出“%1”文件失败！", "无法写入“"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
