#include "jobs/compressedroomfit.h"

#include <algorithm>

namespace lumvo::jobs {

namespace {

// Deflate with fixed codes spends 8 or 9 bits on a byte of coded picture, so
// taking n bytes off the stream takes a little more than n off the module; a
// margin on top covers the bytes the stream's own repeats saved before.
qsizetype budgetCut(qsizetype overflow)
{
    return overflow + overflow / 8 + 16;
}

// The budgets stop halving when the gap is this small: the last few bytes
// are not worth another encoder run.
qsizetype closeEnough(qsizetype room)
{
    return std::max<qsizetype>(64, room / 64);
}

constexpr int kMostTrials = 10;

}  // namespace

LogoFitOutcome fitCompressedRoom(TrialEncoder& encoder, const TrialRequest& base, int minimum, LogoFitOutcome first,
                                 const ModuleOverflow& overflow, const std::function<void()>& pump)
{
    LogoFitOutcome outcome = std::move(first);
    const qsizetype room = outcome.room;
    const int smallestScale = std::clamp(minimum + 1, 1, kLargestQuantiserScale);
    QByteArray best;
    qsizetype fittingBudget = 0;     // the largest budget whose module fitted; 0: none yet
    qsizetype failingBudget = room;  // the smallest budget whose module overflowed
    qsizetype budget = room - budgetCut(overflow(outcome.stream));
    for (int trial = 0; trial < kMostTrials && budget > 0; ++trial) {
        TrialRequest request = base;
        request.scale = smallestScale;
        request.extras.targetBytes = budget;
        request.extras.minimumScale = smallestScale;
        TrialStream result = encoder.encodeTrial(request);
        ++outcome.trials;
        if (pump)
            pump();
        if (!result.ok() || result.stream.size() > budget) {
            // Nothing smaller can be made: the best so far, if any, stands.
            if (result.smallestLength > 0)
                outcome.smallestLength = std::min(outcome.smallestLength, result.smallestLength);
            break;
        }
        const qsizetype over = overflow(result.stream);
        if (over == 0) {
            best = std::move(result.stream);
            fittingBudget = budget;
        } else {
            failingBudget = budget;
        }
        if (failingBudget - fittingBudget <= closeEnough(room) && fittingBudget > 0)
            break;
        budget = fittingBudget > 0 ? (fittingBudget + failingBudget) / 2 : budget - budgetCut(over);
    }
    if (best.isEmpty()) {
        outcome.status = LogoFitStatus::TooLarge;
        outcome.stream.clear();
        return outcome;
    }
    outcome.status = LogoFitStatus::Fitted;
    outcome.stream = std::move(best);
    return outcome;
}

}  // namespace lumvo::jobs
