// Save As of the last C array text: the suggested name, writing and
// replacing, a target that cannot be written, and the text used up only by a
// Save As that wrote it.
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editingfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::ui;

namespace {

// Every message that Save As shows is expected to carry this title.
const QString kTitle = QStringLiteral("Lumvo v5.0 for 8202L");

// pictureName is set as the selected picture's name. suggested is the file name that the save
// dialog should offer for it.
struct SuggestionCase {
    const char* pictureName;
    const char* suggested;
};

class SaveAsSuggestionTest : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SaveAsSuggestionTest, NamesTheFileAfterTheSelectedPicture)
{
    EditingFixture fx;
    // A text must be held, or Save As shows a message and opens no dialog.
    fx.window().editPage().state().lastArrayText = "text to save";
    fx.window().state().selectedPictureName = QString::fromUtf8(GetParam().pictureName);
    fx.control<QPushButton>("另存为_按钮")->click();

    ASSERT_EQ(fx.dialogs().fileRequests.size(), 1);
    const FileDialogRequest& request = fx.dialogs().fileRequests[0];
    EXPECT_EQ(request.fileName, QString::fromUtf8(GetParam().suggested));
    EXPECT_EQ(request.dialogName, QStringLiteral("通用对话框2"));
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.filter, QStringLiteral("C文件(*.c)|*.c"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("c"));
}

// The expected names match dropping the picture name's last four characters: "sun.jpeg" keeps
// "sun.", and "a.b", being shorter than four, leaves nothing.
INSTANTIATE_TEST_SUITE_P(Names, SaveAsSuggestionTest,
                         ::testing::Values(SuggestionCase{"logo.bmp", "Lumvo_logo.c"},
                                           SuggestionCase{"sun.jpeg", "Lumvo_sun..c"},
                                           SuggestionCase{"标志.jpg", "Lumvo_标志.c"},
                                           SuggestionCase{"a.b", "Lumvo_.c"}, SuggestionCase{"", "Lumvo_.c"}));

// What one Save As does, by the text held and the dialog's answer.
enum class Target { Cancelled, NewFile, ExistingFile, UnwritableFolder };

// The message expected when no array text is held, which is also the reply to a second Save As
// after a batch.
const QString kNothingNew = QStringLiteral("没有新的数组文本可保存，请先编辑文件！");

// heldText, when empty, stands for nothing held. An empty fileAfter also means the folder listing
// must show no file named chosen*.
struct SaveCase {
    const char* name;
    QByteArray heldText;
    Target target;
    QByteArray fileAfter;  // the target's content afterwards (for a target that can be named)
    const char* message;   // the message's first line; "" = none
    MessageIcon icon;
    bool dialogShown;
    bool textKept;  // the text is still held for another Save As
};

class SaveAsTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveAsTest, WritesAHeldTextToAConfirmedTargetAndKeepsItUntilThen)
{
    const SaveCase& testCase = GetParam();
    EditingFixture fx;
    fx.window().editPage().state().lastArrayText = testCase.heldText;
    // Every case names the same chosen.c, so the read-back and the listing check one path.
    QString target = fx.file(QStringLiteral("chosen.c"));
    if (testCase.target == Target::ExistingFile)
        fx.writeFile(QStringLiteral("chosen.c"), "an older file\r\n");
    if (testCase.target == Target::UnwritableFolder)
        target = fx.file(QStringLiteral("no such folder/chosen.c"));
    // The Cancelled case queues no answer, so the dialog returns no target.
    if (testCase.target != Target::Cancelled)
        fx.dialogs().fileAnswers.enqueue(target);

    fx.control<QPushButton>("另存为_按钮")->click();

    // Only the cases with nothing held open no dialog.
    EXPECT_EQ(fx.dialogs().fileRequests.size(), testCase.dialogShown ? 1 : 0);
    if (testCase.target == Target::UnwritableFolder)
        EXPECT_FALSE(QFile::exists(target));
    else
        EXPECT_EQ(EditingFixture::readFile(fx.file(QStringLiteral("chosen.c"))), testCase.fileAfter);
    if (*testCase.message) {
        ASSERT_EQ(fx.dialogs().messages.size(), 1);
        // Only the message's first line is compared with the case's text.
        EXPECT_EQ(fx.dialogs().messages[0].text.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(testCase.message));
        EXPECT_EQ(fx.dialogs().messages[0].title, kTitle);
        EXPECT_EQ(fx.dialogs().messages[0].icon, testCase.icon);
    } else {
        EXPECT_TRUE(fx.dialogs().messages.isEmpty());
    }
    // In the nothing-held cases the held text is already empty, so kept and used up expect the
    // same value.
    EXPECT_EQ(fx.window().editPage().state().lastArrayText, testCase.textKept ? testCase.heldText : QByteArray());
    // Nothing but the target appears beside it (no temporary file left behind).
    EXPECT_EQ(QDir(fx.programDirectory()).entryList({QStringLiteral("chosen*")}, QDir::Files),
              testCase.fileAfter.isEmpty() ? QStringList() : QStringList{QStringLiteral("chosen.c")});
}

// A minimal array text whose body is the single closing 0x00 element.
const QByteArray kText = "//= C array text\r\nconst unsigned char DVDTitle [] = {\r\n0x00\r\n};\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAsTest,
    ::testing::Values(
        SaveCase{"WritesNewFile", kText, Target::NewFile, kText, "保存文件成功！", MessageIcon::Information, true,
                 false},
        SaveCase{"ReplacesExistingFile", kText, Target::ExistingFile, kText, "保存文件成功！", MessageIcon::Information,
                 true, false},
        // A cancelled dialog or a failed write must not lose the text.
        SaveCase{"CancelledKeepsTheText", kText, Target::Cancelled, {}, "", MessageIcon::Information, true, true},
        SaveCase{"UnwritableTargetKeepsTheText",
                 kText,
                 Target::UnwritableFolder,
                 {},
                 "保存文件失败！",
                 MessageIcon::Error,
                 true,
                 true},
        SaveCase{"NothingHeldSaysSoWithoutADialog",
                 {},
                 Target::NewFile,
                 {},
                 "没有新的数组文本可保存，请先编辑文件！",
                 MessageIcon::Information,
                 false,
                 false},
        SaveCase{"NothingHeldKeepsExistingFile",
                 {},
                 Target::ExistingFile,
                 "an older file\r\n",
                 "没有新的数组文本可保存，请先编辑文件！",
                 MessageIcon::Information,
                 false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure message must hold the fixed prefix followed by the full target path, not just a
// generic failure line.
TEST(SaveAsFailure, NamesTheReason)
{
    EditingFixture fx;
    fx.window().editPage().state().lastArrayText = kText;
    fx.dialogs().fileAnswers.enqueue(fx.file(QStringLiteral("no such folder/chosen.c")));
    fx.control<QPushButton>("另存为_按钮")->click();
    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_TRUE(fx.dialogs().messages[0].text.contains(QStringLiteral("无法写入“") +
                                                       fx.file(QStringLiteral("no such folder/chosen.c"))))
        << fx.dialogs().messages[0].text.toStdString();
}

// After a batch: the first Save As writes the batch's last text; a second one
// says there is nothing new to save and opens no dialog.
TEST(SaveAsAfterBatch, WritesTheLastTextOnceThenSaysThereIsNothingNew)
{
    EditingFixture fx;
    fx.addPicture(QStringLiteral("logo.bmp"), pictureFileBytes(16, 16, "BMP"));
    fx.editList()->setCurrentIndexQuietly(0);
    // The name is set by hand so the suggestion can be checked as Lumvo_logo.c.
    fx.window().state().selectedPictureName = QStringLiteral("logo.bmp");
    fx.editButton()->click();
    const QByteArray batchText = fx.window().editPage().state().lastArrayText;
    ASSERT_FALSE(batchText.isEmpty());
    // The batch's own message is cleared so that only the Save As messages are compared.
    fx.dialogs().messages.clear();

    const QString firstTarget = fx.file(QStringLiteral("first.c"));
    const QString secondTarget = fx.file(QStringLiteral("second.c"));
    // Two answers are queued, but only the first is used: the second Save As finds no text and
    // opens no dialog, so secondTarget is never written.
    fx.dialogs().fileAnswers.enqueue(firstTarget);
    fx.dialogs().fileAnswers.enqueue(secondTarget);
    fx.control<QPushButton>("另存为_按钮")->click();
    fx.control<QPushButton>("另存为_按钮")->click();

    EXPECT_EQ(EditingFixture::readFile(firstTarget), batchText);
    EXPECT_FALSE(QFile::exists(secondTarget));
    ASSERT_EQ(fx.dialogs().fileRequests.size(), 1);
    EXPECT_EQ(fx.dialogs().fileRequests[0].fileName, QStringLiteral("Lumvo_logo.c"));
    EXPECT_EQ(fx.dialogs().messageTexts(), (QStringList{QStringLiteral("保存文件成功！"), kNothingNew}));
}

}  // namespace
