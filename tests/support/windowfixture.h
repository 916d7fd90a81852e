// A main window opened on a fresh temporary program directory, with scripted
// dialogs. Tools built by the project can be copied into that directory.
#pragma once

#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/language.h"
#include "scripteddialogs.h"
#include "ui/editpage.h"
#include "ui/mainwindow.h"
#include "ui/replacepage.h"
#include "ui/windowframe.h"

class WindowFixture {
public:
    // Installs the Chinese texts; a test of another language installs its own
    // after this and before open().
    WindowFixture();

    // The temporary program directory D (no trailing separator).
    QString programDirectory() const { return directory_.path(); }
    QString file(const QString& name) const { return directory_.filePath(name); }

    // Copies the named built tools (e.g. "Lumvo.dll") into D. Returns false if one is missing.
    bool installTools(const QStringList& toolNames) const;
    // Writes `bytes` to D/name (creating folders on the way) and returns the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // Writes a picture file as D/pics/fileName and appends its path to `list`,
    // checked or not. Returns the path.
    QString addPictureEntry(lumvo::widgets::CheckListBox* list, const QString& fileName, const QByteArray& bytes,
                            bool checked) const;
    // Appends, checked, the path D/pics/fileName of a file that does not exist.
    QString addMissingPictureEntry(lumvo::widgets::CheckListBox* list, const QString& fileName) const;

    // Opens the main window on D; its start-up sequence runs at once.
    lumvo::ui::MainWindow& open();
    void close();

    lumvo::ui::MainWindow& window() { return *window_; }
    ScriptedDialogs& dialogs() { return *dialogs_; }

    // Finds a control of the main window by its catalogue name.
    template <typename Widget>
    Widget* control(const char* name) const
    {
        return window_->findChild<Widget*>(QString::fromUtf8(name));
    }

private:
    QTemporaryDir directory_;
    ScriptedDialogs* dialogs_ = nullptr;  // owned by the window
    std::unique_ptr<lumvo::ui::MainWindow> window_;
};

// The window's last extraction field by field; empty when there is none.
inline QByteArray extractedLogoOf(const lumvo::ui::ReplacePageState& state)
{
    return state.extraction ? state.extraction->logo : QByteArray();
}
inline QByteArray unpackedImageOf(const lumvo::ui::ReplacePageState& state)
{
    return state.extraction ? state.extraction->unpackedImage : QByteArray();
}
inline QString extractedFirmwarePathOf(const lumvo::ui::ReplacePageState& state)
{
    return state.extraction ? state.extraction->firmwarePath : QString();
}

// Bytes of a small picture file of the given format ("BMP", "JPEG", "PNG").
QByteArray pictureFileBytes(int width, int height, const char* format);

// Noise of a fixed seed: a picture no coarse scale makes small, the same
// pixels on every run.
QImage noisePicture(int width, int height);

// Shell lines for a stand-in tool that holds one item: when `condition` (a
// shell command) succeeds, the tool creates "tool-held" in its working
// folder, waits there (at most 20 s) and then writes "held.log". A tool
// ended while it waits writes no held.log.
QByteArray holdingShellLines(const QByteArray& condition);

// Asks the window to close the first time `path` exists, looking every
// 10 ms while it lives: the close during a held tool.
class CloseWhenFileAppears {
public:
    CloseWhenFileAppears(QWidget& window, const QString& path);
    // -1 before the close was asked for, then 1 if it closed, 0 if refused.
    int answer() const { return answer_; }
    // Whether the window was still visible right after the close.
    bool visibleAfterClose() const { return visibleAfterClose_; }

private:
    QTimer looks_;
    int answer_ = -1;
    bool visibleAfterClose_ = false;
};
