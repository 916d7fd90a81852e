// The command lines of the three contract tools as argument vectors, and one
// function per contract so that callers never assemble a command line.
#pragma once

#include "engine/programfiles.h"
#include "engine/toolrunner.h"

#include <QString>
#include <QStringList>

namespace lumvo::engine {

// Header length the firmware tools are told about; they refuse any other.
inline constexpr char kContainerHeaderLength[] = "0x70";
// Offsets of the checksum fields libchs.dll updates.
inline constexpr char kUnpackedChecksumOffset[] = "64";
inline constexpr char kPackedChecksumOffset[] = "32";

QStringList unpackArguments(const QString& programDirectory, const QString& firmwarePath);  // 0x70 firmware D/ROML.bin
QStringList checksumUnpackedArguments(const QString& programDirectory);                     // D/ROMN 64
QStringList packArguments(const QString& programDirectory);                                 // 0x70 ROMN D/ROMN1
QStringList checksumPackedArguments(const QString& programDirectory);                       // D/ROMN1 32
QStringList encoderArguments();                                                             // Mpgcfg.ini

// Each runs its tool in D and tells how the run ended (runToolForOutcome).
ToolRun unpackFirmware(const Workspace& workspace, const QString& firmwarePath);  // firmware -> D/ROML.bin
ToolRun checksumUnpackedImage(const Workspace& workspace);                        // D/ROMN in place
ToolRun packUnpackedImage(const Workspace& workspace);                            // ROMN -> D/ROMN1
ToolRun checksumPackedImage(const Workspace& workspace);                          // D/ROMN1 in place
ToolRun runEncoder(const Workspace& workspace);                                   // Lumvo.PPM -> Lumvo.mpg

}  // namespace lumvo::engine
