// The replace command's preconditions, in their order: each failing one
// shows its message (information icon, no title) and nothing is done.
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

#include "replacementfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::ui;

namespace {

// One row of the table: arrange breaks some of the fixture's ready state, and message is the only
// text the click may show.
struct PreconditionCase {
    const char* name;
    std::function<void(ReplacementFixture&)> arrange;
    QString message;
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const PreconditionCase& preconditionCase, std::ostream* out)
{
    *out << preconditionCase.name;
}

class Preconditions : public testing::TestWithParam<PreconditionCase> {};

TEST_P(Preconditions, RefuseWithOneMessageAndDoNothing)
{
    // The fixture starts with an extraction and a checked, current firmware; the two calls below
    // add two checked pictures with the first current.
    ReplacementFixture fx;
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(32, 32, "BMP"));
    // Runs after the pictures are added, so a case can also clear or uncheck them.
    GetParam().arrange(fx);

    fx.replaceButton()->click();

    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    EXPECT_EQ(fx.dialogs().messages[0].text, GetParam().message);
    EXPECT_EQ(fx.dialogs().messages[0].title, QString());
    EXPECT_EQ(fx.dialogs().messages[0].icon, MessageIcon::Information);
    // An empty encoder log shows the encoder never ran.
    EXPECT_TRUE(loggedScales(fx.programDirectory()).isEmpty());
    EXPECT_TRUE(fx.newRomFiles().isEmpty());
    // The extraction's working file is not touched either.
    EXPECT_EQ(fx.workingFilesLeft(), QStringList{QStringLiteral("ROML.bin")});
    EXPECT_EQ(fx.window().state().keepRunning, 1);
    EXPECT_TRUE(fx.replaceButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    InOrder, Preconditions,
    testing::Values(
        // No extraction yet: every later precondition fails too, the first message wins.
        PreconditionCase{"NoExtraction",
                         [](ReplacementFixture& fx) {
                             fx.window().replacePage().state().extraction.reset();
                             fx.replaceList()->clearEntries();
                             fx.binList()->setCurrentIndexQuietly(-1);
                         },
                         QStringLiteral("请先取出画面！")},
        PreconditionCase{"EmptyReplaceList",
                         [](ReplacementFixture& fx) {
                             // The firmware is deselected too, so this case shows that the empty
                             // list is reported before the missing BIN choice.
                             fx.replaceList()->clearEntries();
                             fx.binList()->setCurrentIndexQuietly(-1);
                         },
                         QStringLiteral("请先添加画面文件！")},
        PreconditionCase{"NoCurrentFirmware",
                         [](ReplacementFixture& fx) {
                             // Unchecking the current picture breaks the later picture check as
                             // well, so the BIN message must come first.
                             fx.binList()->setCurrentIndexQuietly(-1);
                             fx.replaceList()->setEntryChecked(0, false);
                         },
                         QStringLiteral("请选择BIN文件！")},
        // Other entries are checked, but the current one is not.
        PreconditionCase{"CurrentPictureUnchecked",
                         [](ReplacementFixture& fx) { fx.replaceList()->setEntryChecked(0, false); },
                         QStringLiteral("请选择要更换的画面！")},
        PreconditionCase{"NoCurrentPicture",
                         [](ReplacementFixture& fx) { fx.replaceList()->setCurrentIndexQuietly(-1); },
                         QStringLiteral("请选择要更换的画面！")}),
    [](const testing::TestParamInfo<PreconditionCase>& info) { return std::string(info.param.name); });

}  // namespace
