// The one door through which the program asks the user anything: message
// boxes, file dialogs, the folder-browse dialog and modal windows. The main
// window owns one; tests install a scripted one so nothing ever blocks.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace lumvo::ui {

// Message box kinds by their classic icon values.
enum class MessageIcon { Error = 16, Warning = 48, Information = 64 };

struct FileDialogRequest {
    enum class Kind { Open = 0, Save = 1 };
    QString dialogName;  // objectName of the dialog: "通用对话框1" or "通用对话框2"
    Kind kind = Kind::Open;
    QString filter;         // "description|pattern;pattern" as the dialogs carry it
    QString defaultSuffix;  // without the dot, e.g. "bmp"
    QString fileName;       // suggested name, may be empty
};

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;
    // The chosen file's full path, or the empty text when the user cancelled.
    virtual QString chooseFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // The chosen folder, or the empty text when the user cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& prompt) = 0;
    // Shows a window modally and returns when it is closed.
    virtual void runModal(QDialog& dialog) = 0;
};

// The real dialogs: QMessageBox, QFileDialog and QDialog::exec.
class QtDialogService : public DialogService {
public:
    void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget* parent, const QString& prompt) override;
    void runModal(QDialog& dialog) override;
};

// Turns "图片文件|*.bmp;*.jpg" into Qt's "图片文件 (*.bmp *.jpg)".
QString qtFileFilter(const QString& filter);

}  // namespace lumvo::ui
