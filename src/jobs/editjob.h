// The edit batch: every checked picture is converted, encoded at the chosen
// scale and written as a C array file into the save folder.
#pragma once

#include "engine/failure.h"
#include "engine/workspace.h"
#include "jobs/batchwalk.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace lumvo::jobs {

struct EditRequest {
    engine::Workspace workspace;
    JobEntryList pictures;
    // The picture the parameter file is written for, once per batch: the
    // window's current entry, checked or not (empty: none is current).
    QString parameterPicture;
    int scale = 10;         // the I-frame quantiser scale (the compression slider)
    QString saveDirectory;  // used as a plain prefix; empty means D/TITLE/
    QByteArray arrayName;   // the C array's name as typed, in the system's 8-bit encoding
};

// How far one picture got.
enum class EditStatus {
    Written,           // the C array file holds the new text
    PictureMissing,    // no file at the picture's path
    ConversionFailed,  // the picture could not be turned into Lumvo.PPM
    EncodingFailed,    // the encoder did not run to a good end, or its stream cannot be read
    NoStream,          // the encoder reported success but wrote no Lumvo.mpg: no message of its own
    WriteFailed,       // the text was built but the C array file could not be written
    Stopped,           // the workspace's stop signal ended its work before the file was written; ends the batch
};

struct EditItemOutcome {
    QString picturePath;
    EditStatus status = EditStatus::PictureMissing;
    QString arrayFilePath;    // saveDirectory + "Lumvo_" + base name + ".c"
    QByteArray arrayText;     // the C array text; set for Written and WriteFailed
    engine::Failure failure;  // why it failed
    bool endsBatch() const { return status == EditStatus::Stopped; }
};

struct EditResult {
    BatchEnd end = BatchEnd::Completed;
    std::vector<EditItemOutcome> items;
    QString saveDirectory;  // the folder the batch wrote into (the default filled in)
};

// The C array file of a picture: saveDirectory used as a plain prefix, so it
// is expected to end with a separator.
QString arrayFilePathFor(const QString& saveDirectory, const QString& picturePath);

// Writes D/Mpgcfg.ini once for the parameter picture and the scale, then
// walks the checked pictures. For each: convert it to
// D/Lumvo.PPM, remove any earlier D/Lumvo.mpg (so a stream of another picture
// can never be taken for this one), run the encoder, and write the stream as
// C array text atomically; a failure at any step leaves an earlier C array
// file untouched.
EditResult runEditJob(const EditRequest& request, JobObserver<EditItemOutcome>& observer);

// Writes D/Mpgcfg.ini for the parameter picture and the scale, as
// runEditJob does first: for a batch the window refuses after this step.
void writeEditParameters(const EditRequest& request);

}  // namespace lumvo::jobs
