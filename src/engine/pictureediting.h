// One picture of the edit batch: convert it to PPM, encode it with the
// encoder of the program directory, and write the stream as a C array file.
// Plain values in, an outcome out; the UI decides what the user is told.
#pragma once

#include "engine/progress.h"

#include <QByteArray>
#include <QString>

#include <functional>

// How far one picture got. Every value but Written and NoStream is reported
// to the user by the edit command.
enum class PictureEditStatus {
    Written,           // the C array file holds the new text
    PictureMissing,    // no file at the picture's path
    ConversionFailed,  // the picture could not be turned into Lumvo.PPM
    EncodingFailed,    // the encoder did not run to a good end, or its stream cannot be read
    NoStream,          // the encoder reported success but wrote no Lumvo.mpg: skipped quietly
    WriteFailed,       // the text was built but the C array file could not be written
};

struct PictureEditOutcome {
    PictureEditStatus status = PictureEditStatus::PictureMissing;
    QString arrayFilePath;  // saveDirectory + "Lumvo_" + base name + ".c"
    QByteArray arrayText;   // the C array text; set for Written and WriteFailed
};

struct PictureEditCallbacks {
    // Called once the encoder has reported success, before its stream is
    // looked at: the edit command shows its busy panel here.
    std::function<void()> encoded;
    // Drive the progress bar and pump UI events while the text is built.
    ProgressCallbacks arrayProgress;
};

// The C array file of a picture: saveDirectory used as a plain prefix, so it
// is expected to end with a separator.
QString arrayFilePathFor(const QString& saveDirectory, const QString& picturePath);

// Converts the picture at picturePath to D/Lumvo.PPM, removes any earlier
// D/Lumvo.mpg (so a stream of another picture can never be taken for this
// one), runs the encoder on D/Mpgcfg.ini, and turns D/Lumvo.mpg into C array
// text with arrayName, which is written atomically to arrayFilePathFor(...).
// The file is created only once its text exists: a failure at any earlier
// step leaves an earlier C array file untouched.
PictureEditOutcome editPicture(const QString& programDirectory, const QString& picturePath,
                               const QString& saveDirectory, const QByteArray& arrayName,
                               const PictureEditCallbacks& callbacks);
