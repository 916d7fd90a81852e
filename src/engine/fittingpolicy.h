// Fitting a picture into the room of the old logo: a policy decides which
// trials to make with a trial encoder and which stream to keep. The policy
// of the specified program is the rising scale: trial k (from 1) uses the
// scale minimum + k until a stream is no longer than the old one. The exact
// budget asks the encoder once for the best stream within the room and
// checks it, falling back to the rising scale for an encoder that does not
// know the budget.
#pragma once

#include "engine/trialencoder.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace lumvo::engine {

// The largest quantiser scale an MPEG-1 stream can carry (a 5-bit field).
inline constexpr int kLargestQuantiserScale = 31;

enum class LogoFitStatus {
    Fitted,          // stream is no longer than the room
    TooLarge,        // no trial within the allowed ones and scales gave a short enough stream
    EncodingFailed,  // a trial yielded no usable stream
};

struct LogoFitOutcome {
    LogoFitStatus status = LogoFitStatus::TooLarge;
    QByteArray stream;   // the fitted stream (Fitted only)
    int trials = 0;      // encoder runs made
    int lastScale = 0;   // scale of the last trial; 0 when none was made
    Failure failure;     // the failed trial's reason (EncodingFailed only)
    qsizetype room = 0;  // the byte budget
    // The shortest stream any trial reached (or the encoder reported); 0 when
    // no trial gave a length.
    qsizetype smallestLength = 0;
    // Set when the kept stream was softened by the encoder to fit the room.
    std::optional<SoftenedFit> softened;
};

class FittingPolicy {
public:
    virtual ~FittingPolicy() = default;
    // Fits a stream into `room` bytes. A trial stopped by the workspace's
    // stop signal (FailureKind::Stopped) ends the fitting at once as an
    // encoding failure carrying that failure.
    virtual LogoFitOutcome fit(TrialEncoder& encoder, qsizetype room) const = 0;
};

// Scales minimum + 1, minimum + 2, ... for at most `maximum` trials, never
// above kLargestQuantiserScale; the first stream that fits ends the trials.
// A trial without a usable stream ends them as an encoding failure: raising
// the scale cannot mend an encoder that does not run. Every trial carries
// `base`'s picture size and keys (none by default); when a run with keys of
// our own is refused, it is made again, and the trials go on, without them.
class RisingScaleFit : public FittingPolicy {
public:
    RisingScaleFit(int minimum, int maximum, TrialRequest base = {})
        : minimum_(minimum)
        , maximum_(maximum)
        , base_(std::move(base))
    {}
    LogoFitOutcome fit(TrialEncoder& encoder, qsizetype room) const override;

private:
    int minimum_;
    int maximum_;
    TrialRequest base_;
};

// One trial with the room as the byte budget and minimum + 1 as the smallest
// scale (and the starting guess). Its stream is taken when it fits. An
// encoder that reports how small it could get refuses the picture as too
// large. Any other outcome means an encoder that ignores or refuses the
// budget; the scales then rise as in RisingScaleFit up to the largest scale,
// without a limit on the trials: after a stream that was too long from
// minimum + 2 on with the same keys, after a refused run from minimum + 1
// with the specified file alone.
class ExactBudgetFit : public FittingPolicy {
public:
    ExactBudgetFit(int minimum, TrialRequest base = {})
        : minimum_(minimum)
        , base_(std::move(base))
    {}
    LogoFitOutcome fit(TrialEncoder& encoder, qsizetype room) const override;

private:
    int minimum_;
    TrialRequest base_;
};

}  // namespace lumvo::engine
