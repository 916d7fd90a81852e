// The rising-scale loop and the exact-budget trial with its fallback.
#include "engine/fittingpolicy.h"

#include <algorithm>

namespace lumvo::engine {

namespace {

void noteLength(LogoFitOutcome& outcome, qsizetype length)
{
    if (length > 0)
        outcome.smallestLength = outcome.smallestLength > 0 ? std::min(outcome.smallestLength, length) : length;
}

// The request without keys of our own: the specified parameter file.
TrialRequest withoutOwnKeys(const TrialRequest& request)
{
    TrialRequest plain;
    plain.scale = request.scale;
    plain.pictureSize = request.pictureSize;
    return plain;
}

// Scales from `firstScale` on for at most `maximumTrials` trials, adding to
// the trials already in `outcome`. A run refused while it carried keys of our
// own is made again with the specified file alone, and so are the later ones:
// an encoder that knows none of those keys must still work.
LogoFitOutcome risingScales(TrialEncoder& encoder, qsizetype room, TrialRequest base, int firstScale, int maximumTrials,
                            LogoFitOutcome outcome)
{
    outcome.room = room;
    for (int trial = 0; trial < maximumTrials; ++trial) {
        const int scale = firstScale + trial;
        if (scale > kLargestQuantiserScale)
            break;
        TrialRequest request = base;
        request.scale = scale;
        TrialStream result = encoder.encodeTrial(request);
        ++outcome.trials;
        outcome.lastScale = scale;
        if (!result.ok() && !base.extras.empty() && !result.stopped()) {
            base = withoutOwnKeys(base);
            result = encoder.encodeTrial(withoutOwnKeys(request));
            ++outcome.trials;
        }
        if (!result.ok()) {
            outcome.status = LogoFitStatus::EncodingFailed;
            outcome.failure = result.failure;
            return outcome;
        }
        noteLength(outcome, result.stream.size());
        if (result.stream.size() <= room) {
            outcome.status = LogoFitStatus::Fitted;
            outcome.stream = std::move(result.stream);
            return outcome;
        }
    }
    outcome.status = LogoFitStatus::TooLarge;
    return outcome;
}

}  // namespace

LogoFitOutcome RisingScaleFit::fit(TrialEncoder& encoder, qsizetype room) const
{
    return risingScales(encoder, room, base_, minimum_ + 1, maximum_, {});
}

LogoFitOutcome ExactBudgetFit::fit(TrialEncoder& encoder, qsizetype room) const
{
    LogoFitOutcome outcome;
    outcome.room = room;
    const int smallestScale = std::clamp(minimum_ + 1, 1, kLargestQuantiserScale);
    TrialRequest request = base_;
    request.scale = smallestScale;
    request.extras.targetBytes = room;
    request.extras.minimumScale = smallestScale;
    TrialStream result = encoder.encodeTrial(request);
    outcome.trials = 1;
    outcome.lastScale = smallestScale;
    if (result.stopped()) {
        outcome.status = LogoFitStatus::EncodingFailed;
        outcome.failure = result.failure;
        return outcome;
    }
    if (result.ok()) {
        noteLength(outcome, result.stream.size());
        if (result.stream.size() <= room) {
            outcome.status = LogoFitStatus::Fitted;
            outcome.stream = std::move(result.stream);
            outcome.softened = result.softened;
            return outcome;
        }
        // The budget was ignored: this was the first rising trial; go on from the next scale.
        return risingScales(encoder, room, base_, smallestScale + 1, kLargestQuantiserScale, outcome);
    }
    if (result.smallestLength > 0) {
        // The encoder tried down to its coarsest allowed encoding: no scale can do better.
        noteLength(outcome, result.smallestLength);
        outcome.status = LogoFitStatus::TooLarge;
        return outcome;
    }
    // A refused run: perhaps the keys of our own; the specified file alone from the first scale.
    return risingScales(encoder, room, withoutOwnKeys(base_), smallestScale, kLargestQuantiserScale, outcome);
}

}  // namespace lumvo::engine
