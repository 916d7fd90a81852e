// How the firmware list shows its entries: each firmware's file name first
// and its folder after it (the whole path in the tooltip), the program's own
// outputs in NEWROM marked as such, the firmware whose logo is loaded for
// replacement marked, and a click on the name or Space
// toggling the check mark. The entries' texts stay the full paths.
#pragma once

#include "widgets/entrydelegate.h"

namespace lumvo::widgets {

class FirmwareEntryDelegate : public EntryDelegate {
    Q_OBJECT
public:
    // outputFolder: the folder whose firmware images the program wrote itself (D/NEWROM).
    FirmwareEntryDelegate(const QString& outputFolder, QObject* parent = nullptr);

    // The firmware whose logo is loaded for replacement (the last extracted
    // with success); its entry is marked and set in bold. Empty: none.
    void setLoadedFirmware(const QString& path) { loadedFirmware_ = path; }
    const QString& loadedFirmware() const { return loadedFirmware_; }

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QString outputFolder_;
    QString loadedFirmware_;
};

// "name — folder" for a path, with "[输出] " before it for a file in
// outputFolder and "[已取画面] " before that for the loaded firmware.
QString firmwareEntryDisplayText(const QString& path, const QString& outputFolder,
                                 const QString& loadedFirmware = QString());

}  // namespace lumvo::widgets
