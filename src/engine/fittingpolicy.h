// Fitting a picture into the room of the old logo: a policy decides which
// trials to make with a trial encoder and which stream to keep. The policy
// of the specified program is the rising scale: trial k (from 1) uses the
// scale minimum + k until a stream is no longer than the old one.
#pragma once

#include "engine/trialencoder.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The largest quantiser scale an MPEG-1 stream can carry (a 5-bit field).
inline constexpr int kLargestQuantiserScale = 31;

enum class LogoFitStatus {
    Fitted,          // stream is no longer than the room
    TooLarge,        // no trial within the allowed ones and scales gave a short enough stream
    EncodingFailed,  // a trial yielded no usable stream
};

struct LogoFitOutcome {
    LogoFitStatus status = LogoFitStatus::TooLarge;
    QByteArray stream;  // the fitted stream (Fitted only)
    int trials = 0;     // encoder runs made
    int lastScale = 0;  // scale of the last trial; 0 when none was made
    Failure failure;    // the failed trial's reason (EncodingFailed only)
};

class FittingPolicy {
public:
    virtual ~FittingPolicy() = default;
    // Fits a stream into `room` bytes; pump runs once after every trial (it may be empty).
    virtual LogoFitOutcome fit(TrialEncoder& encoder, qsizetype room, const std::function<void()>& pump) const = 0;
};

// Scales minimum + 1, minimum + 2, ... for at most `maximum` trials, never
// above kLargestQuantiserScale; the first stream that fits ends the trials.
// A trial without a usable stream ends them as an encoding failure: raising
// the scale cannot mend an encoder that does not run.
class RisingScaleFit : public FittingPolicy {
public:
    RisingScaleFit(int minimum, int maximum)
        : minimum_(minimum)
        , maximum_(maximum)
    {}
    LogoFitOutcome fit(TrialEncoder& encoder, qsizetype room, const std::function<void()>& pump) const override;

private:
    int minimum_;
    int maximum_;
};
