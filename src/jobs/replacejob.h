// The replacement batch: for every checked picture, one new firmware image in
// NEWROM made from the last extraction's image, with the picture encoded to
// fit the old logo's room.
#pragma once

#include "engine/firmwarecontent.h"
#include "engine/fittingpolicy.h"
#include "jobs/batchwalk.h"
#include "jobs/extractedfirmware.h"
#include "jobs/logoencoding.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumvo::jobs {

struct ReplaceRequest {
    QString programDirectory;
    JobEntryList pictures;
    // Whether a firmware is current in the firmware list (a precondition only:
    // the outputs are named after the extracted firmware).
    bool firmwareSelected = false;
    std::optional<ExtractedFirmware> extracted;
    // How each picture is encoded for the logo's room.
    LogoEncodingSettings encoding;
};

enum class ReplaceRefusal {
    None,
    NoLogo,              // nothing extracted yet, or the extracted logo is empty
    NoPictures,          // the picture list is empty
    NoFirmwareSelected,  // no firmware is current
    CurrentNotChecked,   // the current picture is not checked (or none is current)
};

enum class ReplaceStatus {
    Written,           // the new firmware image is at outputPath
    PictureMissing,    // no file at the picture's path; ends the batch
    ConversionFailed,  // the picture could not be turned into Lumvo.PPM
    EncodingFailed,    // a trial yielded no usable stream
    TooLarge,          // no stream fitted within the allowed trials and scales; ends the batch
    RebuildFailed,     // the new image could not be packed and copied to outputPath
};

struct ReplaceItemOutcome {
    QString picturePath;
    ReplaceStatus status = ReplaceStatus::PictureMissing;
    QString outputPath;  // D/NEWROM/8202L_<firmware base>_<picture base>.bin
    Failure failure;     // why it failed
    LogoFitOutcome fit;  // the trials made
    bool endsBatch() const { return status == ReplaceStatus::PictureMissing || status == ReplaceStatus::TooLarge; }
};

struct ReplaceResult {
    ReplaceRefusal refusal = ReplaceRefusal::None;
    BatchEnd end = BatchEnd::Completed;
    std::vector<ReplaceItemOutcome> items;
    // The extracted image's format. Unknown: it passed the tools unchanged,
    // so its checksums, if it has any, were not updated; a front end warns.
    FirmwareFormat firmwareFormat = FirmwareFormat::Unknown;
};

ReplaceResult runReplaceJob(const ReplaceRequest& request, JobObserver<ReplaceItemOutcome>& observer);

}  // namespace lumvo::jobs
