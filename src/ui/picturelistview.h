// A picture list of a page with its preview box and its list file (the
// edit page's Lumvo_list.ini, the replace page's H_list.ini): loading and
// saving the list, showing the current picture, and the menu's list
// commands, which act on the list of the page shown.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumvo::widgets {
class CheckListBox;
class PictureBox;
}  // namespace lumvo::widgets

namespace lumvo::ui {

class LogoPreviews;
class WindowFrame;

class PictureListView {
public:
    PictureListView(WindowFrame& frame, widgets::CheckListBox* list, widgets::PictureBox* pictureBox, QString listFile);

    // The encoded previews that follow the picture shown; set once they exist.
    void setPreviews(LogoPreviews* previews) { previews_ = previews; }

    widgets::CheckListBox* list() const { return list_; }
    widgets::PictureBox* pictureBox() const { return pictureBox_; }
    const QString& listFile() const { return listFile_; }

    // Reads a list file into the list (a file that cannot be opened reads as
    // an empty list) and saves the list to its own list file.
    void load(const QString& path);
    // Reads the list back from its own list file, when there is one (a start
    // with no list file writes none).
    void loadSavedList();
    // Shows entries already read, the first one current, and saves them to the list file.
    void showLoaded(const QList<QByteArray>& entries);
    bool saveTo(const QString& path) const;
    bool save() const { return saveTo(listFile_); }

    // The current entry's picture in the box, its name and information in the
    // status bar, its encoded preview after it. Runs on a user's change of the
    // current entry: selections made while loading, scanning or adding are quiet.
    void showSelected();
    // The current picture again, then its encoded preview when its toggle
    // is on (a preview toggle changed).
    void showAgain();
    // The status bar describes the current entry (or nothing).
    void showCurrentEntryInfo() const;

    // The menu's Delete and Clear.
    void deleteCurrent();
    void clear();
    // A file from Open File: added, the first entry made current, the file shown.
    void addOpenedFile(const QString& path);
    // A picture dropped from a file manager: added, made current, shown and saved.
    void addDropped(const QString& path);

private:
    WindowFrame& frame_;
    widgets::CheckListBox* list_;
    widgets::PictureBox* pictureBox_;
    QString listFile_;
    LogoPreviews* previews_ = nullptr;
};

}  // namespace lumvo::ui
