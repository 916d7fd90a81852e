// Times Open Directory on a folder: the folder-browse dialog answers with the
// folder, the menu command runs, and the time until the edit list is filled
// is printed in milliseconds with the number of entries.
// Usage: bench_opendirectory FOLDER [RUNS]   (QT_QPA_PLATFORM=offscreen)
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ui/dialogservice.h"
#include "ui/editpage.h"
#include "ui/mainwindow.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::ui;

namespace {

// Answers every folder dialog with one folder; nothing else is asked.
class FixedFolderDialogs : public DialogService {
public:
    explicit FixedFolderDialogs(QString folder)
        : folder_(std::move(folder))
    {}
    void showMessage(QWidget*, const QString&, const QString&, MessageIcon) override {}
    QString chooseFile(QWidget*, const FileDialogRequest&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return folder_; }
    void runModal(QDialog&) override {}

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_opendirectory FOLDER [RUNS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    // The window's own files (settings, list files) go to a scratch folder.
    QTemporaryDir programDirectory;
    MainWindow window(Workspace(programDirectory.path()), std::make_unique<FixedFolderDialogs>(folder));
    window.show();

    std::vector<double> milliseconds;
    int entries = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.controls().openDirectoryAction->trigger();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        entries = window.editPage().controls().editList->entryCount();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%.1f %d\n", milliseconds[milliseconds.size() / 2], entries);
    return 0;
}
