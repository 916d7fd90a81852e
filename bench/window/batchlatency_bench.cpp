// Measures how well the window answers while a batch runs: an extraction of
// the players' 8202-family image (1 MiB, the 720 x 576 logo in a deflated
// module) and a replacement with a 1280 x 720 picture run through the
// window's buttons, with the tools of the build's program directory, while a
// timer of the UI thread asks for a turn every 5 ms. Printed per command: its
// time, the longest wait between two turns and how many waits exceeded 50 ms.
//   build/release/bench/bench_batchlatency [runs]   (QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/encoderparameters.h"
#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"
#include "family8202sample.h"
#include "ui/dialogservice.h"
#include "ui/mainwindow.h"
#include "ui/replacepage.h"
#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"

using namespace lumvo::engine;
using namespace lumvo::ui;

namespace {

// Answers nothing and shows nothing: the messages of the commands are not timed.
class SilentDialogs : public DialogService {
public:
    void showMessage(QWidget*, const QString&, const QString&, MessageIcon) override {}
    QString chooseFile(QWidget*, const FileDialogRequest&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    void runModal(QDialog&) override {}
};

// A picture with smooth shapes and edges, so the encoder has work to do.
QImage wavePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double wave = std::sin(x / 17.0) * std::cos(y / 23.0);
            image.setPixel(x, y, qRgb(int(128 + 100 * wave), ((x / 40 + y / 40) % 2) ? 200 : 60, (x * 255) / width));
        }
    return image;
}

// D/BIN/DVD1.bin: the players' image with a logo our encoder made at scale 8.
bool makeFirmware(const QString& d)
{
    const QString logoPicture = d + QStringLiteral("/old-logo.bmp");
    wavePicture(720, 576).save(logoPicture, "BMP");
    if (convertPicture(logoPicture, programFile(d, kPpmFile)).failed() || !writeEncoderParameters(d, logoPicture, 8) ||
        !runEncoder(Workspace(d)).succeeded)
        return false;
    const FileBytes logo = readFileBytes(programFile(d, kStreamFile));
    lumvo::bench::SampleRecipe recipe;
    recipe.flashSize = std::size_t{1} << 20;
    recipe.inflatedPerModule = std::size_t{16} << 10;
    recipe.logo = lumvo::firmware::ByteView(reinterpret_cast<const std::uint8_t*>(logo.bytes.constData()),
                                            std::size_t(logo.bytes.size()));
    const lumvo::firmware::Bytes image = lumvo::bench::makeSampleImage(recipe);
    QDir(d).mkpath(QStringLiteral("BIN"));
    return !image.empty() &&
           writeFileAtomically(d + QStringLiteral("/BIN/DVD1.bin"),
                               QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())))
               .ok();
}

struct Latency {
    double commandMs = 0;
    double longestWaitMs = 0;
    int waitsOver50Ms = 0;
};

// Clicks the button and measures the UI thread's turns until the command ends.
Latency measure(QPushButton* button)
{
    Latency latency;
    QElapsedTimer sinceTurn;
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const double waited = double(sinceTurn.nsecsElapsed()) / 1e6;
        latency.longestWaitMs = std::max(latency.longestWaitMs, waited);
        if (waited > 50)
            ++latency.waitsOver50Ms;
        sinceTurn.start();
    });
    QElapsedTimer command;
    command.start();
    sinceTurn.start();
    turns.start(5);
    button->click();
    turns.stop();
    latency.commandMs = double(command.nsecsElapsed()) / 1e6;
    // The wait from the last turn to the command's end counts too.
    latency.longestWaitMs = std::max(latency.longestWaitMs, double(sinceTurn.nsecsElapsed()) / 1e6);
    return latency;
}

void print(const char* command, const Latency& latency)
{
    std::printf("%-8s %8.0f ms   longest wait for a turn %6.1f ms   waits over 50 ms: %d\n", command, latency.commandMs,
                latency.longestWaitMs, latency.waitsOver50Ms);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    QTemporaryDir d;
    for (const char* tool : {kEncoderTool, "lib02L.dll", "libchs.dll"}) {
        const QString name = QString::fromLatin1(tool);
        if (!QFile::copy(QStringLiteral(LUMVO_PROGRAM_DIR "/") + name, d.filePath(name))) {
            std::fprintf(stderr, "%s is not built in %s\n", tool, LUMVO_PROGRAM_DIR);
            return 1;
        }
    }
    if (!makeFirmware(d.path())) {
        std::fprintf(stderr, "the sample firmware could not be made\n");
        return 1;
    }
    const QString picture = d.filePath(QStringLiteral("new-logo.bmp"));
    wavePicture(1280, 720).save(picture, "BMP");

    MainWindow window(Workspace(d.path()), std::make_unique<SilentDialogs>());
    window.show();
    const ShellControls& c = window.controls();
    const ReplacePageControls& replaceControls = window.replacePage().controls();
    c.outerTabs->setCurrentIndex(1);  // the replace page scans D for firmware images
    if (replaceControls.binList->entryCount() != 1) {
        std::fprintf(stderr, "the replace page lists %d firmware images, not 1\n",
                     replaceControls.binList->entryCount());
        return 1;
    }
    replaceControls.binList->setEntryChecked(0, true);
    for (int run = 0; run < runs; ++run) {
        replaceControls.binList->setCurrentIndexQuietly(0);
        print("extract", measure(replaceControls.extractButton));
        replaceControls.replaceList->clearEntries();
        replaceControls.replaceList->setEntryChecked(
            lumvo::widgets::addEntryBytes(*replaceControls.replaceList, picture.toLocal8Bit()), true);
        replaceControls.replaceList->setCurrentIndexQuietly(0);
        replaceControls.binList->setCurrentIndexQuietly(0);
        print("replace", measure(replaceControls.replaceButton));
        // A command that failed at once would measure nothing.
        const QString output = d.filePath(QStringLiteral("NEWROM/8202L_DVD1_new-logo.bin"));
        if (!window.replacePage().state().extraction || !QFile::exists(output)) {
            std::fprintf(stderr, "the replacement wrote no firmware\n");
            return 1;
        }
        QFile::remove(output);
    }
    return 0;
}
