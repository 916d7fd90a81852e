// A check-list box: a list of text entries, each with its own check mark,
// and a current entry (index -1 = none). Only a user's change of the current
// entry emits userSelectionChanged; selections made by the program are quiet.
#pragma once

#include <QListWidget>

namespace lumvo::widgets {

class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    int entryCount() const { return count(); }
    // Appends an unchecked entry and returns its index.
    int addEntry(const QString& text);
    QString entryText(int index) const;
    bool isEntryChecked(int index) const;
    void setEntryChecked(int index, bool checked);
    void removeEntry(int index);
    void clearEntries();
    QStringList entryTexts() const;

    // The current entry's index, -1 when there is none.
    int currentIndex() const;
    // Makes `index` current (-1 clears the selection) without emitting userSelectionChanged.
    void setCurrentIndexQuietly(int index);
    // Whether the current entry is checked; false when there is no current entry.
    bool isCurrentChecked() const;
    // The current entry's text; empty when there is no current entry.
    QString currentEntryText() const;

signals:
    void userSelectionChanged();

private:
    bool quiet_ = false;
};

}  // namespace lumvo::widgets
