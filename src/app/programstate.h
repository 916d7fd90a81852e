// The one record of program-wide state, owned by the main window for the
// whole run. Texts are QStrings (converted to the system's 8-bit encoding at
// file boundaries); byte buffers are QByteArrays.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "jobs/extractedfirmware.h"

namespace lumvo::app {

struct ProgramState {
    // File name (after the last separator) of the entry last previewed in a picture list.
    QString selectedPictureName;
    // Page of the outer tab control: 0 = edit page, 1 = replace page.
    int activePage = 0;
    // 1 while a batch may go on; the busy panel's cancel button sets it to 0.
    int keepRunning = 0;
    // The last successful extraction: the firmware, its unpacked image and its
    // logo, always together; empty before the first one.
    std::optional<lumvo::jobs::ExtractedFirmware> extraction;
    // C array text of the last picture converted by the edit batch; Save As empties it.
    QByteArray lastArrayText;
    // Position of the compression slider: the I-frame scale of the edit batch.
    int compressionValue = 0;
    // Folder that receives the edit batch's C files, normally ending with a separator.
    QString saveDirectory;
    // Folder chosen by the last Open Directory (empty after a cancelled dialog).
    QString lastPictureDirectory;
};

}  // namespace lumvo::app
