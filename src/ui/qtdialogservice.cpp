// The real dialogs behind DialogService.
#include "ui/dialogservice.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace lumvo::ui {

namespace {

// Maps the service's icon to Qt's. A value outside the three gives no icon.
QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Turns "Pictures|*.bmp;*.jpg|All|*.*" into "Pictures (*.bmp *.jpg);;All (*.*)". A last
// description without patterns is dropped.
QString qtFileFilter(const QString& filter)
{
    // Pairs of "description|patterns" separated by further bars.
    const QStringList pieces = filter.split(QLatin1Char('|'));
    QStringList qtFilters;
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        QString patterns = pieces[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        qtFilters << QStringLiteral("%1 (%2)").arg(pieces[i], patterns);
    }
    return qtFilters.join(QStringLiteral(";;"));
}

void QtDialogService::showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon)
{
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtDialogService::chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(request.dialogName);
    const bool saving = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving lets the user type a new name; opening accepts only an existing file.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFileFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The suggested name is preselected only when one is given.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling, or accepting with no file, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selection is returned, with the platform's separators (backslashes on
    // Windows).
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QString QtDialogService::chooseFolder(QWidget* parent, const QString& prompt)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, prompt);
    // Cancelling gives an empty string; a chosen folder comes back with native separators.
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}

void QtDialogService::runModal(QDialog& dialog)
{
    // Blocks until the dialog closes; its result is not returned.
    dialog.exec();
}

}  // namespace lumvo::ui
