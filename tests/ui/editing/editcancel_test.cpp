// Cancelling the edit batch: the busy panel's cancel button, clicked while
// the first of three pictures is being turned into C array text, lets that
// picture finish and stops the batch before the next one. Closing the
// window stops it at once: the encoder under way is ended and its picture
// gets no file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "app/busypanel.h"
#include "editingfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::app;

namespace {

TEST(EditCancel, DuringTheFirstOfThreeFinishesItAndTouchesNoOther)
{
    EditingFixture fx;
    const QString saveFolder = fx.file(QStringLiteral("out")) + QDir::separator();
    QDir().mkpath(saveFolder);
    fx.window().editPage().state().saveDirectory = saveFolder;
    const QByteArray first = pictureFileBytes(64, 64, "BMP");
    fx.addPicture(QStringLiteral("one.bmp"), first);
    fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(16, 16, "BMP"));
    fx.addPicture(QStringLiteral("three.bmp"), pictureFileBytes(16, 16, "BMP"));
    fx.editList()->setCurrentIndexQuietly(0);

    // The click waits for the busy panel, which shows once the first
    // picture is encoded.
    auto* panel = fx.control<BusyPanel>("提示框_画板");
    QString panelMessageAtClick;
    bool editButtonEnabledAtClick = true;
    bool cancelEnabledAtClick = false;
    std::function<void()> clickCancelOnceBusy = [&] {
        if (!fx.window().frame().batchRunning())
            return;
        if (panel->isHidden()) {
            QTimer::singleShot(0, clickCancelOnceBusy);
            return;
        }
        panelMessageAtClick = panel->message();
        editButtonEnabledAtClick = fx.editButton()->isEnabled();
        cancelEnabledAtClick = panel->cancelButton()->isEnabled();
        panel->cancelButton()->click();
    };
    QTimer::singleShot(0, clickCancelOnceBusy);

    fx.editButton()->click();
    QCoreApplication::processEvents();  // nothing of this test may stay queued

    EXPECT_EQ(panelMessageAtClick, QStringLiteral("正在编辑“one.bmp”文件,请稍候..."));
    EXPECT_FALSE(editButtonEnabledAtClick);
    EXPECT_TRUE(cancelEnabledAtClick);
    const QByteArray firstText = EditingFixture::readFile(saveFolder + QStringLiteral("Lumvo_one.c"));
    EXPECT_EQ(arrayBytesOf(firstText), ppmOfPicture(first));
    EXPECT_EQ(fx.window().editPage().state().lastArrayText, firstText);
    EXPECT_FALSE(QFile::exists(saveFolder + QStringLiteral("Lumvo_two.c")));
    EXPECT_FALSE(QFile::exists(saveFolder + QStringLiteral("Lumvo_three.c")));
    EXPECT_EQ(fx.encoderRunCount(), 1);
    EXPECT_EQ(fx.editList()->currentIndex(), 0);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(fx.window().state().keepRunning, 0);
    // A cancelled batch is summed up, not called a success.
    EXPECT_EQ(fx.dialogs().messageTexts(),
              QStringList{QStringLiteral("编辑文件结束：3 个文件中 1 个成功，0 个失败。\n已取消：2 个文件未处理。")});
    EXPECT_TRUE(fx.editButton()->isEnabled());
}

// The stand-in encoder holds the second picture (48 x 32) until it is
// ended; a close then comes while it waits.
TEST(EditCancel, ACloseDuringTheBatchEndsTheEncoderAndWritesNothingForItsPicture)
{
    EditingFixture fx(holdingShellLines("head -c 16 Lumvo.PPM | grep -q '48 32'") + QByteArray(kCopyPpmEncoder));
    fx.window().show();
    const QString saveFolder = fx.file(QStringLiteral("out")) + QDir::separator();
    QDir().mkpath(saveFolder);
    fx.window().editPage().state().saveDirectory = saveFolder;
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(16, 16, "BMP"));
    fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(48, 32, "BMP"));
    fx.addPicture(QStringLiteral("three.bmp"), pictureFileBytes(16, 16, "BMP"));
    fx.editList()->setCurrentIndexQuietly(0);

    const CloseWhenFileAppears close(fx.window(), fx.file(QStringLiteral("tool-held")));
    fx.editButton()->click();
    QCoreApplication::processEvents();  // the close that waited for the batch

    EXPECT_EQ(close.answer(), 0);
    EXPECT_FALSE(fx.window().isVisible());
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("held.log")))) << "the held encoder ran to its end";
    EXPECT_TRUE(QFile::exists(saveFolder + QStringLiteral("Lumvo_one.c")));
    EXPECT_FALSE(QFile::exists(saveFolder + QStringLiteral("Lumvo_two.c")));
    EXPECT_FALSE(QFile::exists(saveFolder + QStringLiteral("Lumvo_three.c")));
    EXPECT_EQ(fx.encoderRunCount(), 2);
    EXPECT_TRUE(fx.dialogs().messageTexts().isEmpty()) << fx.dialogs().messageTexts().join(u'|').toStdString();

    // The stop was that batch's own: shown again, the window edits every picture.
    fx.installStandInEncoder(QByteArray(kCopyPpmEncoder));
    fx.window().show();
    fx.editButton()->click();
    for (const char* name : {"Lumvo_one.c", "Lumvo_two.c", "Lumvo_three.c"})
        EXPECT_TRUE(QFile::exists(saveFolder + QString::fromLatin1(name))) << name;
}

}  // namespace
