// The encoder's parameter file: I-frames only, one frame per group of
// pictures and one slice per frame, from Lumvo.PPM to Lumvo.mpg, with the
// picture size and the I-frame quantiser scale filled in.
#pragma once

#include <QByteArray>
#include <QString>

// The 21 lines of the parameter file, each ending in CR LF.
QByteArray encoderParametersText(int width, int height, int scale);

// Writes D/Mpgcfg.ini atomically for the picture at picturePath (its size
// from pictureSize) and the scale. A picture whose size cannot be read gets
// "0x0": the file is still replaced, so no stale size of an earlier picture
// survives, and the encoder takes the real size from the PPM header anyway.
// Returns whether the file was written.
bool writeEncoderParameters(const QString& programDirectory, const QString& picturePath, int scale);
