// The replacement batch: for every checked picture, one new firmware image in
// NEWROM made from the last extraction's image, with the picture encoded to
// fit the old logo's room.
#pragma once

#include "engine/firmwarecontent.h"
#include "engine/fittingpolicy.h"
#include "engine/outputverification.h"
#include "engine/picturequality.h"
#include "engine/workspace.h"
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
    engine::Workspace workspace;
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
};

enum class ReplaceStatus {
    Written,           // the new firmware image is at outputPath
    PictureMissing,    // no file at the picture's path; ends the batch
    ConversionFailed,  // the picture could not be turned into Lumvo.PPM
    EncodingFailed,    // a trial yielded no usable stream
    TooLarge,          // no stream fitted within the allowed trials and scales; ends the batch
    RebuildFailed,     // the new image could not be packed and copied to outputPath
    // The workspace's stop signal was raised while the picture was worked on:
    // its work ended before the next step and nothing was written; ends the batch.
    Stopped,
};

// Figures of a fitted logo for a batch summary.
struct LogoFigures {
    bool fitted = false;        // false until a stream fitted; the figures below are unset then
    int scale = 0;              // quantiser scale of the fitted stream's trial
    qsizetype streamBytes = 0;  // the fitted stream, before its zero padding
    qsizetype roomBytes = 0;    // the old logo's length, the room the stream had to fit
    // Luma PSNR of the decoded stream against the picture as encoded
    // (D/Lumvo.PPM); not measured when the stream does not decode or the
    // two sizes differ (the reason says which).
    engine::PictureQuality quality;
    // Set when the encoder softened the picture to fit the room.
    std::optional<engine::SoftenedFit> softened;
    // Share of the room the stream takes, 0..1.
    double budgetUse() const { return roomBytes > 0 ? double(streamBytes) / double(roomBytes) : 0.0; }
};

struct ReplaceItemOutcome {
    QString picturePath;
    ReplaceStatus status = ReplaceStatus::PictureMissing;
    QString outputPath;          // D/NEWROM/8202L_<firmware base>_<picture base>.bin
    engine::Failure failure;     // why it failed
    engine::LogoFitOutcome fit;  // the trials made
    LogoFigures figures;
    // What was checked of the output before it was kept: passed() for every
    // Written item; for a RebuildFailed item whose image was checked, the
    // check that failed. Its format tells whether checksums could be checked.
    engine::OutputVerification verification;
    bool endsBatch() const
    {
        return status == ReplaceStatus::PictureMissing || status == ReplaceStatus::TooLarge ||
               status == ReplaceStatus::Stopped;
    }
};

struct ReplaceResult {
    ReplaceRefusal refusal = ReplaceRefusal::None;
    BatchEnd end = BatchEnd::Completed;
    std::vector<ReplaceItemOutcome> items;
    // The extracted image's format. Unknown: it passed the tools unchanged,
    // so its checksums, if it has any, were not updated; a front end warns.
    engine::FirmwareFormat firmwareFormat = engine::FirmwareFormat::Unknown;
};

ReplaceResult runReplaceJob(const ReplaceRequest& request, JobObserver<ReplaceItemOutcome>& observer);

// The refusal runReplaceJob gives for the request, if any, without running
// it: the window asks first, then applies its own rule for the current picture.
ReplaceRefusal replaceRefusalOf(const ReplaceRequest& request);

}  // namespace lumvo::jobs
