// Names of the files beside the program (tools and working files) and the
// small path helpers that join and split them.
#pragma once

#include <QString>

namespace lumvo::engine {

// The contract tools, ordinary executables despite their suffix.
inline constexpr char kUnpackerTool[] = "lib02L.dll";  // unpacks and packs firmware images
inline constexpr char kChecksumTool[] = "libchs.dll";  // updates container checksums in place
inline constexpr char kEncoderTool[] = "Lumvo.dll";    // MPEG-1 encoder driven by kParameterFile

// Working files in the program directory D.
inline constexpr char kUnpackedWorkFile[] = "ROML.bin";  // unpacked image of the firmware being extracted
inline constexpr char kNewImageFile[] = "ROMN";          // new unpacked image before packing
inline constexpr char kPackedImageFile[] = "ROMN1";      // packed new firmware image
inline constexpr char kPpmFile[] = "Lumvo.PPM";          // picture converted for the encoder
inline constexpr char kStreamFile[] = "Lumvo.mpg";       // encoder output
inline constexpr char kParameterFile[] = "Mpgcfg.ini";   // encoder parameter file

// Folders in D, made at start-up in this order.
inline constexpr char kFirmwareFolder[] = "BIN";        // firmware images the BIN list is scanned from
inline constexpr char kStreamFolder[] = "MPEG";         // extracted logo streams
inline constexpr char kArrayFolder[] = "TITLE";         // C arrays
inline constexpr char kNewFirmwareFolder[] = "NEWROM";  // new firmware images
inline constexpr const char* kWorkingFolders[] = {kFirmwareFolder, kStreamFolder, kArrayFolder, kNewFirmwareFolder};

// D + the platform's separator + name.
QString programFile(const QString& programDirectory, const QString& name);

// The text after the last separator of path, or the whole text when there is
// none. On Windows both "\" and "/" separate; elsewhere only "/".
QString fileNameOfPath(const QString& path);

// fileNameOfPath less the last 4 bytes of its 8-bit form ("sun.jpeg" gives
// "sun."); empty when the name has 4 bytes or fewer. Names output files.
QString baseNameOfPath(const QString& path);

}  // namespace lumvo::engine
