// The replace batch runs on a worker thread: while the encoder runs, the
// window handles its events (timers, repaints, the guarded controls stay
// disabled), and a close during the batch ends the running tool, writes
// nothing of the picture under work and closes the window once the batch
// has ended. The stand-in encoders wait at a gate that the test opens, or
// never opens.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "app/busypanel.h"
#include "replacementfixture.h"
#include "widgets/checklistbox.h"

using namespace lumvo::app;

namespace {

// The scaled stand-in encoder behind a gate: it creates "encoder-started",
// waits for "go" (at most 20 s) and logs "released" or "timed out" in
// gate.log before it encodes.
QByteArray encoderBehindGate()
{
    return QByteArrayLiteral("touch encoder-started\n"
                             "i=0\n"
                             "while [ ! -e go ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                             "if [ -e go ]; then echo released >> gate.log; else echo 'timed out' >> gate.log; fi\n") +
           scaledEncoderScript(605, 10);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST(ReplaceOnAWorkerThread, TheWindowAnswersAndRepaintsWhileTheEncoderRuns)
{
    ReplacementFixture fx(encoderBehindGate());
    fx.window().show();
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    auto* panel = fx.control<BusyPanel>("提示框_画板");
    PaintCounter panelPaints;
    panel->installEventFilter(&panelPaints);

    // A timer of the UI thread looks at the window while the encoder waits at
    // its gate: the first look asks the busy panel to repaint, the next one
    // sees the paint done, then opens the gate.
    const QString started = fx.file(QStringLiteral("encoder-started"));
    bool lookedDuringTool = false;
    bool repaintedDuringTool = false;
    bool guardedDuringTool = false;
    int paintsAsked = -1;
    QTimer looks;
    QObject::connect(&looks, &QTimer::timeout, [&] {
        if (!QFile::exists(started) || QFile::exists(fx.file(QStringLiteral("go"))))
            return;
        lookedDuringTool = true;
        if (paintsAsked < 0) {
            paintsAsked = panelPaints.paints;
            panel->update();
            return;
        }
        if (panelPaints.paints == paintsAsked)
            return;
        repaintedDuringTool = true;
        guardedDuringTool = !fx.replaceButton()->isEnabled() && !fx.replaceList()->isEnabled() &&
                            !fx.binList()->isEnabled() && panel->isVisible() && panel->cancelButton()->isEnabled();
        fx.writeFile(QStringLiteral("go"), {});
    });
    looks.start(10);

    fx.replaceButton()->click();
    looks.stop();

    EXPECT_TRUE(lookedDuringTool) << "the UI thread handled no timer while the encoder ran";
    EXPECT_TRUE(repaintedDuringTool);
    EXPECT_TRUE(guardedDuringTool);
    EXPECT_EQ(readWholeFile(fx.file(QStringLiteral("gate.log"))).split('\n').first(), QByteArray("released"));
    EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_one.bin")});
    EXPECT_TRUE(fx.replaceButton()->isEnabled());
}

// Closing the window while the second picture's encoder runs: the close is
// refused at first, the encoder is ended where it waits, nothing is written
// for that picture, the third is not begun, no message is shown, and the
// window closes by itself once the batch has ended, saving its lists as
// every close does. The stand-in holds only the second picture (48 x 32).
TEST(ReplaceOnAWorkerThread, ACloseDuringTheBatchStopsItAndClosesTheWindowAfterwards)
{
    ReplacementFixture fx(holdingShellLines("head -c 16 Lumvo.PPM | grep -q '48 32'") + scaledEncoderScript(605, 10));
    fx.window().show();
    fx.addPicture(QStringLiteral("one.bmp"), pictureFileBytes(32, 32, "BMP"));
    fx.addPicture(QStringLiteral("two.bmp"), pictureFileBytes(48, 32, "BMP"));
    fx.addPicture(QStringLiteral("three.bmp"), pictureFileBytes(32, 32, "BMP"));
    const CloseWhenFileAppears close(fx.window(), fx.file(QStringLiteral("tool-held")));

    fx.replaceButton()->click();
    QCoreApplication::processEvents();  // the close that waited for the batch

    EXPECT_EQ(close.answer(), 0) << "the close during the batch was not refused";
    EXPECT_TRUE(close.visibleAfterClose());
    EXPECT_FALSE(fx.window().isVisible()) << "the window did not close after the batch";
    EXPECT_FALSE(QFile::exists(fx.file(QStringLiteral("held.log")))) << "the held encoder ran to its end";
    EXPECT_EQ(fx.newRomFiles(), QStringList{QStringLiteral("8202L_DVD1_one.bin")});
    EXPECT_TRUE(fx.workingFilesLeft().isEmpty()) << fx.workingFilesLeft().join(u' ').toStdString();
    for (const auto& message : fx.dialogs().messages)
        ADD_FAILURE() << "a message after the close: " << message.text.toStdString();
    // The close saved the lists, the three pictures among them.
    EXPECT_EQ(readWholeFile(fx.file(QStringLiteral("H_list.ini"))).count(".bmp"), 3);
}

}  // namespace
