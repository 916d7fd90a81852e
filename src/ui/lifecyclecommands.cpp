// Start-up, the two ways of ending, About, the user guide and the language choice.
#include "ui/mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>

#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "ui/aboutwindow.h"
#include "ui/editpage.h"
#include "ui/replacepage.h"
#include "ui/statusbar.h"
#include "ui/userguidewindow.h"
#include "ui/windowframe.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace lumvo::ui {

namespace {

const QString kFullCaption = QString::fromLatin1(kProgramTitle);

constexpr int kProgressPart = 4;

}  // namespace

void MainWindow::runStartUpSequence()
{
    const ShellControls& c = controls_;
    setWindowTitle(kFullCaption);

    // A folder that exists already or cannot be created is passed over.
    QDir programFolder(frame_->workspace().folder);
    for (const char* folder : kWorkingFolders)
        programFolder.mkdir(QString::fromLatin1(folder));

    // The progress bar lives in the status bar's last part, which has no text.
    c.progressBar->setParent(c.statusBar);
    placeProgressBar();
    c.progressBar->show();

    editPage_->startUp();
    replacePage_->startUp();
    showChosenLanguage();
    editPage_->checkEncoderPresent();
}

void MainWindow::placeProgressBar()
{
    const ShellControls& c = controls_;
    if (c.progressBar->parentWidget() != c.statusBar)
        return;
    c.progressBar->setGeometry(c.statusBar->partLeft(kProgressPart) + 5, 2, c.statusBar->partWidth(kProgressPart) - 9,
                               c.progressBar->height());
}

// Both ways of ending save the two picture lists; failures are not reported.
void MainWindow::saveListsOnExit()
{
    editPage_->pictureList().save();
    replacePage_->pictureList().save();
}

void MainWindow::onExitCommand()
{
    saveListsOnExit();
    // Ends the message loop with exit code 0; the process entry then returns it.
    QCoreApplication::exit(0);
}

void MainWindow::onAboutCommand()
{
    AboutWindow about(this);
    dialogs().runModal(about);
}

void MainWindow::onUserGuideCommand()
{
    UserGuideWindow guide(installedLanguage(), this);
    dialogs().runModal(guide);
}

void MainWindow::onLanguageChosen(Language language)
{
    if (!rememberLanguage(frame_->settingsFile(), language)) {
        frame_->showMessage(tr("语言设置保存失败！"), QString(), MessageIcon::Warning);
        showChosenLanguage();
        return;
    }
    if (language != installedLanguage())
        frame_->showMessage(tr("下次启动 Lumvo 时将使用所选语言。"), QString(), MessageIcon::Information);
}

void MainWindow::showChosenLanguage()
{
    const Language chosen = rememberedLanguage(frame_->settingsFile()).value_or(installedLanguage());
    (chosen == Language::Chinese ? controls_.chineseAction : controls_.englishAction)->setChecked(true);
}

}  // namespace lumvo::ui
