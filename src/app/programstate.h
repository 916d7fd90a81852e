// The program-wide state that belongs to neither page, owned by the
// window's frame for the whole run (each page keeps its own state). Texts
// are QStrings, converted to the system's 8-bit encoding at file boundaries.
#pragma once

#include <QString>

namespace lumvo::app {

struct ProgramState {
    // File name (after the last separator) of the entry last previewed in a picture list.
    QString selectedPictureName;
    // Page of the outer tab control: 0 = edit page, 1 = replace page.
    int activePage = 0;
    // 1 while a batch may go on; the busy panel's cancel button sets it to 0.
    int keepRunning = 0;
    // Folder chosen by the last Open Directory (empty after a cancelled dialog).
    QString lastPictureDirectory;
};

}  // namespace lumvo::app
