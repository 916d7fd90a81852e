// A firmware file's format and checksums as the command line words them,
// read in process by the firmware library that lib02L.dll --info also uses.
#pragma once

#include "clitext.h"

#include "firmware/firmwareinfo.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace lumvo::cli {

struct FirmwareFacts {
    lumvo::firmware::FirmwareInfo info;
    CliText format;              // "Lumvo container, packed", "8202-family image, stored (mode 2)", "unknown"
    bool checksumsHold = false;  // no fault and no checksum that is wrong
    QString problem;             // why the checksums or the layout do not hold (the firmware library's words)
    QJsonObject json;            // format (in English), checksums, problem and the logo's place
    CliText checksumText() const;
};

FirmwareFacts firmwareFactsOf(const QByteArray& file);

// "in module 3 (ap1)", "in the header area", ...
CliText stillPlaceText(const lumvo::firmware::StillFacts& still);

// "0x1a2b"
QString hexNumber(qint64 value);

}  // namespace lumvo::cli
