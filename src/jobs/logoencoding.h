// One picture made into a logo stream for a firmware's room: the picture is
// converted for the encoder (matched to the stock logo's frame when asked)
// and fitted into the old logo's bytes by the fitting policy. The replacement batch runs it for every picture; a
// preview runs it for one picture in a folder of its own.
#pragma once

#include "engine/failure.h"
#include "engine/fittingchoices.h"
#include "engine/fittingpolicy.h"
#include "engine/stockmatch.h"
#include "engine/trialencoder.h"
#include "jobs/extractedfirmware.h"

#include <QString>

#include <functional>
#include <memory>

namespace lumvo::jobs {

// Makes the trial encoder for one picture already converted to D/Lumvo.PPM.
using TrialEncoderFactory = std::function<std::unique_ptr<engine::TrialEncoder>(const engine::Workspace& workspace,
                                                                                const QString& picturePath)>;

// How pictures are encoded for a logo's room: the user's fitting choices
// (the defaults of FittingChoices unless set) and the seams tests use.
struct LogoEncodingSettings : engine::FittingChoices {
    // Null: ExactBudgetFit or RisingScaleFit as the choices say.
    std::shared_ptr<const engine::FittingPolicy> fitting;
    // Null: the contract trial encoder (Lumvo.dll).
    TrialEncoderFactory makeTrialEncoder;
};

enum class LogoEncodingStatus {
    Encoded,           // fit.stream fits the room
    PictureMissing,    // no file at the picture's path
    ConversionFailed,  // the picture could not be turned into Lumvo.PPM
    EncodingFailed,    // a trial yielded no usable stream
    TooLarge,          // no stream fitted within the allowed trials and scales
};

struct LogoEncoding {
    LogoEncodingStatus status = LogoEncodingStatus::PictureMissing;
    engine::Failure failure;     // why it failed
    engine::LogoFitOutcome fit;  // the trials made; fit.stream is the logo (Encoded only)
};

// Encodes the picture for the extracted firmware's logo room, using D's
// working files (Lumvo.PPM, Mpgcfg.ini, Lumvo.mpg). A stop requested through
// the workspace ends it as an encoding failure of kind Stopped.
LogoEncoding encodePictureForLogo(const engine::Workspace& workspace, const QString& picturePath,
                                  const ExtractedFirmware& extracted, const LogoEncodingSettings& settings);

}  // namespace lumvo::jobs
