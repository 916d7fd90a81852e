// The rising-scale fitting loop.
#include "engine/fittingpolicy.h"

LogoFitOutcome RisingScaleFit::fit(TrialEncoder& encoder, qsizetype room, const std::function<void()>& pump) const
{
    LogoFitOutcome outcome;
    for (int trial = 1; trial <= maximum_; ++trial) {
        const int scale = minimum_ + trial;
        if (scale > kLargestQuantiserScale)
            break;
        TrialStream result = encoder.encode(scale);
        outcome.trials = trial;
        outcome.lastScale = scale;
        if (pump)
            pump();
        if (!result.ok()) {
            outcome.status = LogoFitStatus::EncodingFailed;
            outcome.failure = result.failure;
            return outcome;
        }
        if (result.stream.size() <= room) {
            outcome.status = LogoFitStatus::Fitted;
            outcome.stream = std::move(result.stream);
            return outcome;
        }
    }
    outcome.status = LogoFitStatus::TooLarge;
    return outcome;
}
