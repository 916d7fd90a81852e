// Turning a new unpacked image into a finished firmware image in NEWROM with
// the two firmware tools: D/ROMN (checksummed), packed into D/ROMN1
// (checksummed), verified, then copied to its output name.
#pragma once

#include <QByteArray>
#include <QString>

#include "engine/failure.h"
#include "engine/outputverification.h"
#include "engine/workspace.h"

namespace lumvo::engine {

// D/NEWROM/8202L_<firmware base name>_<picture base name>.bin
QString newFirmwarePath(const QString& programDirectory, const QString& firmwarePath, const QString& picturePath);

struct FirmwareRebuild {
    // None when the output image holds the packed, checksummed new image.
    // Otherwise why not: ROMN could not be written, a tool failed, the tools
    // left no ROMN1 or an empty one, ROMN1 could not be read whole, or the
    // output could not be written, or the packed image failed its
    // verification. An earlier output stays whole in every case.
    Failure failure;
    // What was checked; set once the tools left a packed image to check.
    OutputVerification verification;
    bool written() const { return !failure.failed(); }
};

// Writes newImage to D/ROMN, runs libchs.dll on it with 64, lib02L.dll to
// pack it into D/ROMN1 and libchs.dll on that with 32, verifies D/ROMN1
// against the expectation (verifyRebuiltFirmware), and only then copies it to
// outputPath, replacing an earlier file there atomically. An old D/ROMN1 is
// removed first, so only this run's packing can be copied. The working files
// D/ROML.bin, D/ROMN and D/ROMN1 are removed afterwards, whatever the outcome.
FirmwareRebuild rebuildFirmware(const Workspace& workspace, const QByteArray& newImage,
                                const RebuildExpectation& expected, const QString& outputPath);

}  // namespace lumvo::engine
