// Start-up, the two ways of ending, the busy panel's cancel button, About,
// the user guide, the language choice, and the settings page's browse and OK
// commands.
#include "ui/mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "app/busypanel.h"
#include "app/settingsfile.h"
#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "ui/aboutwindow.h"
#include "ui/statusbar.h"
#include "ui/userguidewindow.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::app;

namespace lumvo::ui {

namespace {

const QString kFullCaption = QString::fromLatin1(kProgramTitle);

constexpr int kProgressPart = 4;

}  // namespace

void MainWindow::runStartUpSequence()
{
    const MainControls& c = controls_;
    setWindowTitle(kFullCaption);
    state_.compressionValue = c.compressionSlider->value();

    // A folder that exists already or cannot be created is passed over.
    QDir programFolder(workspace_.folder);
    for (const char* folder : kWorkingFolders)
        programFolder.mkdir(QString::fromLatin1(folder));

    // The progress bar lives in the status bar's last part, which has no text.
    c.progressBar->setParent(c.statusBar);
    placeProgressBar();
    c.progressBar->show();

    const QString editListFile = listFileOf(c.editList);
    if (QFile::exists(editListFile))
        loadListFile(editListFile, c.editList);
    // The replace list is loaded too, so that the exit save of a run that never
    // shows the replace page writes back what H_list.ini holds instead of
    // wiping it. loadListFile saves it to H_list.ini, not to the edit list's file.
    const QString replaceListFile = listFileOf(c.replaceList);
    if (QFile::exists(replaceListFile))
        loadListFile(replaceListFile, c.replaceList);

    state_.saveDirectory = readSetting(settingsFile(), kSaveFolderSection.toString(), kSaveFolderKey.toString());
    c.saveFolderLabel->setText(state_.saveDirectory);

    showChosenLanguage();

    if (!QFile::exists(workspace_.toolPath(QString::fromLatin1(kEncoderTool)))) {
        c.editButton->setEnabled(false);
        dialogs().showMessage(this, tr("Lumvo.dll 文件丢失，将不能编辑文件！"), kFullCaption, MessageIcon::Error);
    }
}

void MainWindow::placeProgressBar()
{
    const MainControls& c = controls_;
    if (c.progressBar->parentWidget() != c.statusBar)
        return;
    c.progressBar->setGeometry(c.statusBar->partLeft(kProgressPart) + 5, 2, c.statusBar->partWidth(kProgressPart) - 9,
                               c.progressBar->height());
}

// Both ways of ending save the two picture lists; failures are not reported.
void MainWindow::saveListsOnExit()
{
    saveListFile(listFileOf(controls_.editList), controls_.editList);
    saveListFile(listFileOf(controls_.replaceList), controls_.replaceList);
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
    if (!rememberLanguage(settingsFile(), language)) {
        dialogs().showMessage(this, tr("语言设置保存失败！"), QString(), MessageIcon::Warning);
        showChosenLanguage();
        return;
    }
    if (language != installedLanguage())
        dialogs().showMessage(this, tr("下次启动 Lumvo 时将使用所选语言。"), QString(), MessageIcon::Information);
}

void MainWindow::showChosenLanguage()
{
    const Language chosen = rememberedLanguage(settingsFile()).value_or(installedLanguage());
    (chosen == Language::Chinese ? controls_.chineseAction : controls_.englishAction)->setChecked(true);
}

void MainWindow::onCancelBatch()
{
    state_.keepRunning = 0;
    controls_.busyPanel->hide();
}

void MainWindow::onBrowseSaveFolder()
{
    QString folder = dialogs().chooseFolder(this, tr("请选择保存文件的目录:"));
    if (folder.isEmpty())
        return;
    // The edit batch appends file names directly, so the folder ends with a separator.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    controls_.saveFolderLabel->setText(folder);
    state_.saveDirectory = folder;
}

void MainWindow::onStoreSettings()
{
    state_.saveDirectory = controls_.saveFolderLabel->text();
    const bool arrayNameStored =
        writeSetting(settingsFile(), kArraySection.toString(), kArrayNameKey.toString(), controls_.arrayName->text());
    const bool saveFolderStored =
        writeSetting(settingsFile(), kSaveFolderSection.toString(), kSaveFolderKey.toString(), state_.saveDirectory);
    if (arrayNameStored && saveFolderStored)
        dialogs().showMessage(this, tr("设置保存成功！"), QString(), MessageIcon::Information);
    else
        dialogs().showMessage(this, tr("设置保存失败！"), QString(), MessageIcon::Warning);
}

}  // namespace lumvo::ui
