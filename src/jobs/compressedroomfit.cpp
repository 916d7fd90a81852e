#include "jobs/compressedroomfit.h"

#include <algorithm>
#include <optional>

using namespace lumvo::engine;

namespace lumvo::jobs {

namespace {

// Deflate with fixed codes spends 8 or 9 bits on a byte of coded picture, so
// taking n bytes off the stream takes a little more than n off the module;
// the first step down asks for a little more than the overflow.
qsizetype firstCut(qsizetype overflow)
{
    return overflow + overflow / 8 + 16;
}

// A module this close below its room is full enough: the last few bytes are
// not worth another encoder run.
qsizetype closeEnough(qsizetype room)
{
    return std::max<qsizetype>(32, room / 128);
}

constexpr int kMostTrials = 8;

struct Point {
    qsizetype length;  // the stream's length
    qsizetype over;    // the module's overflow; negative: room to spare
};

}  // namespace

LogoFitOutcome fitCompressedRoom(TrialEncoder& encoder, const TrialRequest& base, int minimum, LogoFitOutcome first,
                                 const ModuleOverflow& overflow)
{
    LogoFitOutcome outcome = std::move(first);
    const qsizetype room = outcome.room;
    const int smallestScale = std::clamp(minimum + 1, 1, kLargestQuantiserScale);
    QByteArray best;
    std::optional<SoftenedFit> bestSoftened;
    std::optional<Point> fits;  // the longest stream whose module fitted
    Point overflows{qsizetype(outcome.stream.size()), overflow(outcome.stream)};  // the shortest that overflowed
    qsizetype budget = overflows.length - firstCut(overflows.over);
    for (int trial = 0; trial < kMostTrials && budget > 0; ++trial) {
        TrialRequest request = base;
        request.scale = smallestScale;
        request.extras.targetBytes = budget;
        request.extras.minimumScale = smallestScale;
        TrialStream result = encoder.encodeTrial(request);
        ++outcome.trials;
        if (result.stopped()) {
            outcome.status = LogoFitStatus::EncodingFailed;
            outcome.failure = result.failure;
            outcome.stream.clear();
            return outcome;
        }
        if (!result.ok() || result.stream.size() > budget) {
            // Nothing smaller can be made: the best so far, if any, stands.
            if (result.smallestLength > 0)
                outcome.smallestLength = std::min(outcome.smallestLength, result.smallestLength);
            break;
        }
        const Point point{qsizetype(result.stream.size()), overflow(result.stream)};
        if (point.over <= 0) {
            if (!fits || point.length > fits->length) {
                fits = point;
                best = std::move(result.stream);
                bestSoftened = result.softened;
            }
            if (-point.over <= closeEnough(room))
                break;
        } else if (point.length < overflows.length) {
            overflows = point;
        }
        if (!fits) {
            budget = point.length - firstCut(point.over);
            continue;
        }
        // Between a stream that fitted and one that did not, the module's
        // size grows about in step with the stream's: aim where it just fits.
        const qsizetype span = overflows.length - fits->length;
        if (span <= closeEnough(room))
            break;
        const qsizetype aim = fits->length + span * -fits->over / (overflows.over - fits->over);
        budget = std::clamp(aim, fits->length + 1, overflows.length - 1);
    }
    if (best.isEmpty()) {
        outcome.status = LogoFitStatus::TooLarge;
        outcome.stream.clear();
        outcome.softened.reset();
        return outcome;
    }
    outcome.status = LogoFitStatus::Fitted;
    outcome.stream = std::move(best);
    outcome.softened = bestSoftened;
    return outcome;
}

}  // namespace lumvo::jobs
