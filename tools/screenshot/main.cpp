// lumvo_screenshot OUTDIR: renders the main window on each outer and inner
// page, with the busy panel shown, with a firmware's decoded stock logo and
// with the result previews, its two menus, the user guide and the About
// window to PNG files in OUTDIR/zh_CN and OUTDIR/en, once in each language of
// the window, so the user interface can be looked at without a display. The
// window runs on a temporary program directory with a few sample files, the
// tools built beside this program, and dialogs that answer nothing.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "app/busypanel.h"
#include "app/language.h"
#include "codec/sequenceencoder.h"
#include "engine/tooldirectory.h"
#include "ui/aboutwindow.h"
#include "ui/editpage.h"
#include "ui/jobmessages.h"
#include "ui/mainwindow.h"
#include "ui/replacepage.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "ui/userguidewindow.h"
#include "ui/windowframe.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::app;
using namespace lumvo::ui;

namespace {

// Dialogs that never block: messages are printed, file and folder dialogs
// are cancelled, modal windows are not run.
class SilentDialogs : public DialogService {
public:
    void showMessage(QWidget*, const QString& text, const QString&, MessageIcon) override
    {
        QTextStream(stderr) << "message: " << text << '\n';
    }
    QString chooseFile(QWidget*, const FileDialogRequest&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    void runModal(QDialog&) override {}
};

QByteArray samplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(30, 60, 140));
    sky.setColorAt(1, QColor(250, 170, 80));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 230, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(width / 2, height * 2 / 3), height / 5, height / 5);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A player's stock logo as firmware holds it: 720 x 480 with the pixel
// aspect of a 525-line 4:3 TV (code 12), made by our own encoder library.
QByteArray stockLogoStream()
{
    QImage image(720, 480, QImage::Format_RGB888);
    QPainter painter(&image);
    QRadialGradient glow(QPointF(360, 240), 420);
    glow.setColorAt(0, QColor(40, 70, 160));
    glow.setColorAt(1, QColor(5, 10, 40));
    painter.fillRect(image.rect(), glow);
    painter.setPen(QPen(QColor(230, 230, 240), 10));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(360, 215), 200, 80);
    QFont font = painter.font();
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 150, 720, 130), Qt::AlignCenter, QStringLiteral("DVD"));
    font.setPixelSize(36);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 330, 720, 60), Qt::AlignCenter, QStringLiteral("VIDEO PLAYER"));
    painter.end();

    lumvo::codec::RgbPicture picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        picture.rgb.insert(picture.rgb.end(), image.constScanLine(y), image.constScanLine(y) + image.width() * 3);
    lumvo::codec::EncoderSettings settings;
    settings.quantiserScale = 6;
    settings.pelAspectRatio = 12;
    settings.pictureRate = 4;
    const lumvo::codec::EncodedSequence encoded = lumvo::codec::encodeSequence(settings, {picture});
    return QByteArray(reinterpret_cast<const char*>(encoded.stream.data()), qsizetype(encoded.stream.size()));
}

// A raw firmware image around the stock logo.
QByteArray sampleFirmware()
{
    const QByteArray logo = stockLogoStream();
    if (logo.isEmpty())
        return {};
    QByteArray image(0x4000, '\x5A');
    image += logo;
    image += QByteArray(0x2000, '\x3C');
    return image;
}

// Handles events until the window's previews are done; false after a minute.
bool waitForPreviews(const MainWindow& window)
{
    QElapsedTimer timer;
    timer.start();
    while (window.previewsBusy()) {
        if (timer.hasExpired(60000))
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QApplication::processEvents();
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A program directory as a user would have it after some work.
bool prepareProgramDirectory(const QString& folder)
{
    const QString picture = folder + QStringLiteral("/日出.bmp");
    const QString second = folder + QStringLiteral("/second.bmp");
    const QByteArray entries = (picture + QStringLiteral("\r\n") + second + QStringLiteral("\r\n")).toLocal8Bit();
    return writeFile(picture, samplePicture(320, 240)) && writeFile(second, samplePicture(160, 120)) &&
           writeFile(folder + QStringLiteral("/Lumvo_list.ini"), entries) &&
           writeFile(folder + QStringLiteral("/H_list.ini"), entries) &&
           writeFile(folder + QStringLiteral("/player.bin"), sampleFirmware());
}

bool save(QWidget& widget, const QDir& out, const QString& name)
{
    const QString path = out.filePath(name);
    if (!widget.grab().save(path, "PNG")) {
        QTextStream(stderr) << "lumvo_screenshot: cannot write " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

// The message box that ends a replacement in which one of three pictures failed.
std::unique_ptr<QMessageBox> summaryBox(const QString& folder)
{
    using namespace lumvo::jobs;
    ReplaceResult result;
    ReplaceItemOutcome done;
    done.picturePath = folder + QStringLiteral("/日出.bmp");
    done.outputPath = folder + QStringLiteral("/NEWROM/8202L_player_日出.bin");
    done.status = ReplaceStatus::Written;
    done.figures.fitted = true;
    done.figures.scale = 7;
    done.figures.streamBytes = 10786;
    done.figures.roomBytes = 11264;
    done.figures.quality.lumaPsnr = 36.84;
    ReplaceItemOutcome broken;
    broken.picturePath = folder + QStringLiteral("/scan.bmp");
    broken.status = ReplaceStatus::ConversionFailed;
    broken.failure = {FailureKind::NotAPicture, broken.picturePath, {}};
    ReplaceItemOutcome encoder;
    encoder.picturePath = folder + QStringLiteral("/second.bmp");
    encoder.status = ReplaceStatus::EncodingFailed;
    encoder.failure = {FailureKind::ToolMissing, QStringLiteral("Lumvo.dll"),
                       QStringLiteral("No such file or directory")};
    result.items = {done, broken, encoder};
    const WindowMessage message = replaceFinishedMessage(result, 3);
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, message.title, message.text);
    box->show();
    QApplication::processEvents();
    return box;
}

// The replace page with a firmware's decoded stock logo (safe areas drawn),
// then with the result preview of a picture after that firmware's logo was
// extracted; the edit page with the compression slider's result.
bool renderPreviews(MainWindow& window, const QString& folder, const QDir& out)
{
    const ShellControls& c = window.controls();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();
    bool ok = true;
    c.outerTabs->setCurrentIndex(1);
    replaceControls.replaceTabs->setCurrentIndex(0);
    replaceControls.binList->clearEntries();
    replaceControls.binList->setEntryChecked(replaceControls.binList->addEntry(folder + QStringLiteral("/player.bin")),
                                             true);
    replaceControls.safeArea->setChecked(true);
    replaceControls.binList->setCurrentIndexQuietly(0);
    emit replaceControls.binList->userSelectionChanged();
    ok = waitForPreviews(window) && save(window, out, QStringLiteral("main-replace-page-stock-logo.png")) && ok;

    // The extraction loads the firmware's logo for replacement and marks it.
    replaceControls.writeCArray->setChecked(false);
    replaceControls.writeMpg->setChecked(false);
    replaceControls.extractButton->click();
    replaceControls.safeArea->setChecked(false);
    replaceControls.replaceList->setCurrentIndexQuietly(0);
    emit replaceControls.replaceList->userSelectionChanged();
    ok = waitForPreviews(window) && save(window, out, QStringLiteral("main-replace-page-result-preview.png")) && ok;

    c.outerTabs->setCurrentIndex(0);
    editControls.editTabs->setCurrentIndex(0);
    editControls.editResultPreview->setChecked(true);
    editControls.compressionSlider->setValue(24);
    editControls.editList->setCurrentIndexQuietly(0);
    emit editControls.editList->userSelectionChanged();
    ok = waitForPreviews(window) && save(window, out, QStringLiteral("main-edit-page-scale-preview.png")) && ok;
    editControls.editResultPreview->setChecked(false);
    return ok;
}

int renderScreenshots(const QString& outFolder)
{
    QDir out(outFolder);
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "lumvo_screenshot: cannot create " << outFolder << '\n';
        return 1;
    }
    QTemporaryDir programDirectory;
    if (!programDirectory.isValid() || !prepareProgramDirectory(programDirectory.path())) {
        QTextStream(stderr) << "lumvo_screenshot: cannot prepare a program directory\n";
        return 1;
    }

    // The tools built or installed beside this program do the previews' work.
    MainWindow window(Workspace{programDirectory.path(), bundledToolDirectory(QCoreApplication::applicationDirPath())},
                      std::make_unique<SilentDialogs>());
    window.show();
    const ShellControls& c = window.controls();
    const EditPageControls& editControls = window.editPage().controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();
    const struct {
        int outer;
        int inner;
        const char* file;
    } pages[] = {
        {0, 0, "main-edit-page-edit.png"},
        {0, 1, "main-edit-page-settings.png"},
        {1, 0, "main-replace-page-files.png"},
        {1, 1, "main-replace-page-settings.png"},
    };
    bool ok = true;
    for (const auto& page : pages) {
        c.outerTabs->setCurrentIndex(page.outer);
        (page.outer == 0 ? editControls.editTabs : replaceControls.replaceTabs)->setCurrentIndex(page.inner);
        QApplication::processEvents();
        ok = save(window, out, QString::fromLatin1(page.file)) && ok;
    }

    c.outerTabs->setCurrentIndex(0);
    editControls.editTabs->setCurrentIndex(0);
    c.progressBar->setValue(40);
    c.busyPanel->setCounter(batchCounterText(2, 5));
    window.frame().setBusyPanel(editBusyText(QStringLiteral("日出.bmp")), batchTitle(), true);
    QApplication::processEvents();
    ok = save(window, out, QStringLiteral("main-busy-panel.png")) && ok;
    window.frame().setBusyPanel(QString(), batchTitle(), false);
    c.busyPanel->setCounter(QString());
    c.progressBar->setValue(0);

    // The window made larger, as on a maximised screen: the previews grow.
    c.outerTabs->setCurrentIndex(1);
    replaceControls.replaceTabs->setCurrentIndex(0);
    window.resize(1280, 900);
    QApplication::processEvents();
    ok = save(window, out, QStringLiteral("main-maximised-replace-page.png")) && ok;
    window.resize(window.minimumSize());
    QApplication::processEvents();

    ok = renderPreviews(window, programDirectory.path(), out) && ok;

    // The summary a batch with a failure ends with, as the real message box shows it.
    ok = save(*summaryBox(programDirectory.path()), out, QStringLiteral("summary-box.png")) && ok;

    // The two menus dropped down, the language choice among their items.
    for (const char* name : {"optionsMenu", "helpMenu"}) {
        auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
        menu->popup(window.mapToGlobal(QPoint(10, 20)));
        QApplication::processEvents();
        ok = save(*menu, out, QStringLiteral("menu-%1.png").arg(QString::fromLatin1(name))) && ok;
        menu->hide();
    }

    UserGuideWindow guide(installedLanguage(), &window);
    guide.show();
    QApplication::processEvents();
    ok = save(guide, out, QStringLiteral("user-guide.png")) && ok;
    guide.close();

    AboutWindow about(&window);
    about.show();
    QApplication::processEvents();
    ok = save(about, out, QStringLiteral("about.png")) && ok;
    about.close();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        QTextStream(stderr) << "usage: lumvo_screenshot OUTDIR  (renders the windows to PNG files in OUTDIR/zh_CN "
                               "and OUTDIR/en)\n";
        return 2;
    }
    int result = 0;
    for (Language language : {Language::Chinese, Language::English}) {
        if (!installLanguage(language)) {
            QTextStream(stderr) << "lumvo_screenshot: the program lacks its " << languageCode(language)
                                << " translation\n";
            return 1;
        }
        result = qMax(result, renderScreenshots(QDir(arguments[1]).filePath(languageCode(language))));
    }
    return result;
}
