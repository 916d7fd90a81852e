// Cancelling the replace batch: the busy panel's cancel button, clicked
// during the fitting of the second of three pictures, lets that picture
// finish (its output is made) and stops the batch before the third. While
// the batch runs, every control that starts a command or changes a list is
// disabled; the cancel button is not.
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "app/busypanel.h"
#include "replacementfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::app;

namespace {

TEST(ReplaceCancel, DuringTheSecondOfThreeFinishesItAndBeginsNoOther)
{
    ReplacementFixture fx;
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(32, 32, "BMP"));
    fx.addPicture(QStringLiteral("three.bmp"), pictureFileBytes(32, 32, "BMP"));

    // The batch runs on its worker thread while the window answers; the
    // click waits for the second picture's busy panel.
    auto* panel = fx.control<BusyPanel>("提示框_画板");
    const QString secondMessage = QStringLiteral("正在更换“two”画面,请稍候...");
    int trialsBeforeClick = -1;
    QMap<QString, bool> enabledAtClick;
    std::function<void()> clickCancelDuringSecond = [&] {
        if (!fx.window().frame().batchRunning())
            return;
        if (panel->isHidden() || panel->message() != secondMessage) {
            QTimer::singleShot(0, clickCancelDuringSecond);
            return;
        }
        trialsBeforeClick = int(loggedScales(fx.programDirectory()).size());
        for (const char* name : {"换画面_按钮", "取画面_按钮", "编辑_按钮", "换画面_列表框", "BIN_列表框"})
            enabledAtClick[QString::fromUtf8(name)] = fx.control<QWidget>(name)->isEnabled();
        enabledAtClick[QStringLiteral("最小值_编辑框")] = fx.control<QSpinBox>("最小值_编辑框")->isEnabled();
        enabledAtClick[QStringLiteral("cancel")] = panel->cancelButton()->isEnabled();
        panel->cancelButton()->click();
    };
    QTimer::singleShot(0, clickCancelDuringSecond);

    fx.replaceButton()->click();
    QCoreApplication::processEvents();  // nothing of this test may stay queued
    EXPECT_EQ(fx.takeFormatWarnings(), 1);

    // The click came while the second picture was worked on (its fitting
    // takes 7 trials): the window answers at once, so it may come before the
    // second picture's first trial.
    EXPECT_GE(trialsBeforeClick, 7);
    EXPECT_LT(trialsBeforeClick, 14);
    for (auto it = enabledAtClick.cbegin(); it != enabledAtClick.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == QStringLiteral("cancel")) << it.key().toStdString();
    EXPECT_EQ(fx.newRomFiles(),
              (QStringList{QStringLiteral("8202L_DVD1_one.bin"), QStringLiteral("8202L_DVD1_two.bin")}));
    EXPECT_EQ(loggedScales(fx.programDirectory()).size(), 14);
    EXPECT_EQ(fx.replaceList()->currentIndex(), 1);
    EXPECT_EQ(fx.window().state().keepRunning, 0);
    EXPECT_TRUE(panel->isHidden());
    // A cancelled batch is summed up, not called a success.
    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    const QStringList lines = fx.dialogs().messages[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << fx.dialogs().messages[0].text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("换画面结束：3 个文件中 2 个成功，0 个失败。"));
    EXPECT_EQ(lines[1], QStringLiteral("已取消：1 个文件未处理。"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("“8202L_DVD1_one.bin”："))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("“8202L_DVD1_two.bin”："))) << lines[3].toStdString();
    for (const char* name : {"换画面_按钮", "取画面_按钮", "换画面_列表框", "BIN_列表框"})
        EXPECT_TRUE(fx.control<QWidget>(name)->isEnabled()) << name;
}

}  // namespace
