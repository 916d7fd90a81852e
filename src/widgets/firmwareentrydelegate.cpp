// The firmware list's delegate. Entries differ mostly in their file names;
// whole paths cut off at the list's edge all looked alike.
#include "widgets/firmwareentrydelegate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace lumvo::widgets {

// Traced: "/D/NEWROM/a.bin" with output folder "/D/NEWROM/" has path "/D/NEWROM", and both sides
// clean to that. The text becomes "[输出] a.bin  —  " plus the folder with native separators. If it
// is also the loaded firmware, "[已取画面] " goes in front of that.
QString firmwareEntryDisplayText(const QString& path, const QString& outputFolder, const QString& loadedFirmware)
{
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.path());
    QString text = file.fileName() + QStringLiteral("  —  ") + folder;
    const QString outputs = QDir::cleanPath(outputFolder);
    // The folders are compared as exact, case-sensitive text after cleanPath. A relative path or a
    // folder written in another case gets no "[输出]" mark.
    if (!outputs.isEmpty() && QDir::cleanPath(file.path()) == outputs)
        text = QCoreApplication::translate("FirmwareEntryDelegate", "[输出] %1").arg(text);
    // Entries are compared as the lists hold them: the loaded firmware's path
    // is the text of the entry it was extracted from.
    if (!loadedFirmware.isEmpty() && path == loadedFirmware)
        text = QCoreApplication::translate("FirmwareEntryDelegate", "[已取画面] %1").arg(text);
    return text;
}

FirmwareEntryDelegate::FirmwareEntryDelegate(const QString& outputFolder, QObject* parent)
    : EntryDelegate(parent)
    , outputFolder_(outputFolder)
{}

QString FirmwareEntryDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // The item's data stays the full path; only the drawn text is rebuilt. initStyleOption and
    // helpEvent compare and show that stored path.
    return firmwareEntryDisplayText(value.toString(), outputFolder_, loadedFirmware_);
}

void FirmwareEntryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Bold follows the same exact path comparison that adds the "[已取画面]" mark, so the two always
    // agree.
    if (!loadedFirmware_.isEmpty() && index.data(Qt::DisplayRole).toString() == loadedFirmware_)
        option->font.setBold(true);
}

bool FirmwareEntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        // The tooltip shows the stored full path, not the shortened display text. Returning true
        // keeps the base delegate from showing its own tooltip.
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool FirmwareEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    // Entries that cannot be checked, or are disabled, keep the base delegate's behaviour.
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Any left release inside the entry's rectangle toggles the mark, not just one on the
        // check indicator. A click on the file name therefore toggles too.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // The release toggles; the press only makes the entry current.
        return false;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    // Other keys, other buttons and releases outside the entry fall through to the base delegate.
    if (!toggle)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Checked becomes Unchecked, and any other state becomes Checked. The result is whether the
    // model accepted the new state.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace lumvo::widgets
