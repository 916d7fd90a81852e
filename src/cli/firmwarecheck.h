// Whether a new firmware is the original with only its logo replaced, by the
// engine's verification (engine/outputverification.h): its format and
// checksums hold, it unpacks to an image of the original's length that
// differs only in the old logo's places and the checksum fields, every place
// holds the same new stream followed by zero bytes, and that stream decodes.
// replace runs it on every output before keeping it; verify runs it on two
// files.
#pragma once

#include "clitext.h"
#include "engine/workspace.h"
#include "itemresult.h"

#include <QJsonObject>
#include <QString>

namespace lumvo::cli {

struct FirmwareCheck {
    bool passed = false;
    ItemFailure failure;  // why not (failed checks only)
    CliText summary;      // a short line on what was found
    QJsonObject facts;    // format, checksums, places, the new logo's facts
};

// Works in workFolder, a private program directory (it holds ROML.bin while it runs).
FirmwareCheck checkReplacedFirmware(const engine::Workspace& workspace, const QString& originalPath,
                                    const QString& newPath, int logoNumber = 1);

}  // namespace lumvo::cli
