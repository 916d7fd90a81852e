// The search: a bisection over one scale for the whole sequence, judged on
// a sample of macroblocks, finds roughly the finest uniform scale that fits.
// Around it every macroblock takes its own scale at one common slope of
// error against bits, found by bisection so that the stream fits; the
// trellis then quantises at that slope and the allocation is made again.
// The bytes left over go, macroblock by macroblock, to the finer scales that
// remove the most squared error per bit, as long as the exact length stays
// within the target. The DC levels are chosen at the same slope.
#include "codec/budgetencoder.h"

#include "codec/budgetmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <queue>

namespace lumvo::codec {
namespace {

constexpr int coarsestScale = 31;
// The scales each macroblock may choose from around the uniform one: a
// narrow window while the common slope is being found, a wide one for the
// final allocation at that slope.
constexpr int slopeScalesBelow = 2;
constexpr int slopeScalesAbove = 2;
constexpr int scalesBelow = 6;
constexpr int scalesAbove = 8;
// In the final allocation, how far a macroblock may move from the scale the
// first one gave it.
constexpr int reachFromFirstScale = 3;
// Every how many macroblocks the first search for the uniform scale looks at.
constexpr int sampleStride = 4;

// Every macroblock at `scale`, or at the next scale at which its levels fit.
ScaleMap uniformScales(BudgetModel& model, int scale)
{
    ScaleMap scales(static_cast<std::size_t>(model.macroblockCount()));
    for (int macroblock = 0; macroblock < model.macroblockCount(); ++macroblock) {
        int chosen = scale;
        while (chosen < coarsestScale && !model.cost(macroblock, chosen).allowed)
            ++chosen;
        scales[static_cast<std::size_t>(macroblock)] = static_cast<std::uint8_t>(chosen);
    }
    return scales;
}

// The next finer scale a macroblock may take, or 0 when there is none.
int finerScale(BudgetModel& model, int macroblock, int scale, int lowest)
{
    for (int finer = scale - 1; finer >= lowest; --finer)
        if (model.cost(macroblock, finer).allowed)
            return finer;
    return 0;
}

// The scales a macroblock may take: [low, high], and no further than
// `reach` from its scale in `centre` when that is given.
struct ScaleWindow {
    int low = 1;
    int high = coarsestScale;
    const ScaleMap* centre = nullptr;
    int reach = 0;
    bool allows(int macroblock, int scale) const
    {
        return centre == nullptr || std::abs(scale - (*centre)[static_cast<std::size_t>(macroblock)]) <= reach;
    }
};

// Each macroblock at the scale in the window that gives the least squared
// error + lambda * bits over its slice, the bits of each change of scale
// included (a Viterbi pass over the macroblocks with one state per scale):
// the allocation in which every macroblock trades bits for error at the same
// rate, which no other allocation of as many bits beats.
ScaleMap equalSlopeScales(BudgetModel& model, double lambda, const ScaleWindow& window)
{
    const int low = window.low;
    const int high = window.high;
    const int count = model.macroblockCount();
    const int states = high - low + 1;
    ScaleMap scales(static_cast<std::size_t>(count));
    std::vector<double> total(static_cast<std::size_t>(states));
    std::vector<double> next(static_cast<std::size_t>(states));
    std::vector<std::uint8_t> from(static_cast<std::size_t>(count) * static_cast<std::size_t>(states));
    const double changeCost = lambda * BudgetModel::scaleChangeBits;
    constexpr double refused = 1e300;

    int sliceStart = 0;
    for (int macroblock = 0; macroblock <= count; ++macroblock) {
        if (macroblock == count || (macroblock > 0 && model.startsSlice(macroblock))) {
            // Trace the finished slice back from its best end.
            int state = static_cast<int>(std::min_element(total.begin(), total.end()) - total.begin());
            for (int back = macroblock - 1; back >= sliceStart; --back) {
                scales[static_cast<std::size_t>(back)] = static_cast<std::uint8_t>(low + state);
                state = from[static_cast<std::size_t>(back) * states + static_cast<std::size_t>(state)];
            }
            sliceStart = macroblock;
            if (macroblock == count)
                break;
        }
        // The cheapest way in: stay at the scale or change from the best.
        const bool first = macroblock == sliceStart;
        const int bestBefore =
            first ? 0 : static_cast<int>(std::min_element(total.begin(), total.end()) - total.begin());
        for (int state = 0; state < states; ++state) {
            double own = refused;
            if (window.allows(macroblock, low + state)) {
                const ScaleCost& cost = model.cost(macroblock, low + state);
                if (cost.allowed || low + state == coarsestScale)
                    own = cost.distortion + lambda * cost.bits;
            }
            int previous = state;
            double entry = 0;
            if (!first) {
                entry = total[static_cast<std::size_t>(state)];
                if (total[static_cast<std::size_t>(bestBefore)] + changeCost < entry) {
                    entry = total[static_cast<std::size_t>(bestBefore)] + changeCost;
                    previous = bestBefore;
                }
            }
            next[static_cast<std::size_t>(state)] = entry + own;
            from[static_cast<std::size_t>(macroblock) * states + static_cast<std::size_t>(state)] =
                static_cast<std::uint8_t>(previous);
        }
        std::swap(total, next);
    }
    return scales;
}

struct SlopeAllocation {
    ScaleMap scales;
    double lambda = 0;        // the slope the allocation was made at
    bool finestFits = false;  // every macroblock at its finest allowed scale fits
};

// The smallest lambda whose equal-slope allocation in the window fits,
// found by bisection on a log scale to within a tenth of a percent (the
// greedy fill spends what that leaves); nothing when none does. A `hint`
// of where the slope lies narrows the first bracket.
std::optional<SlopeAllocation> fittingEqualSlopeScales(BudgetModel& model, std::int64_t target,
                                                       const ScaleWindow& window, double hint)
{
    constexpr double smallestSlope = 1e-3;
    constexpr double largestSlope = 1e5;
    constexpr double hintBracket = 4;
    constexpr double precision = 1.001;
    model.workOut(window.low, window.high, [&](int macroblock, int scale) { return window.allows(macroblock, scale); });
    const auto allocate = [&](double lambda) {
        ScaleMap scales = equalSlopeScales(model, lambda, window);
        const bool fits = model.streamBytes(scales) <= target;
        return std::pair{SlopeAllocation{std::move(scales), lambda, false}, fits};
    };

    if (auto [finest, fits] = allocate(smallestSlope); fits) {
        finest.finestFits = true;
        return finest;
    }
    double fine = smallestSlope;  // too many bytes
    double coarse = largestSlope;
    std::optional<SlopeAllocation> best;
    if (hint > smallestSlope * hintBracket && hint < largestSlope / hintBracket) {
        if (auto [below, fits] = allocate(hint / hintBracket); fits) {
            coarse = below.lambda;
            best = std::move(below);
        } else if (auto [above, aboveFits] = allocate(hint * hintBracket); aboveFits) {
            fine = below.lambda;
            coarse = above.lambda;
            best = std::move(above);
        } else {
            fine = above.lambda;
        }
    }
    if (!best) {
        auto [coarsest, fits] = allocate(largestSlope);
        if (!fits)
            return std::nullopt;
        best = std::move(coarsest);
    }
    while (coarse / fine > precision) {
        const double middle = std::sqrt(fine * coarse);
        if (auto [tried, fits] = allocate(middle); fits) {
            coarse = middle;
            best = std::move(tried);
        } else {
            fine = middle;
        }
    }
    return best;
}

struct Refinement {
    double gainPerBit;  // squared error removed per bit spent
    int macroblock;
    int scale;
    bool operator<(const Refinement& other) const { return gainPerBit < other.gainPerBit; }
};

Refinement refinementOf(BudgetModel& model, int macroblock, int from, int to)
{
    const ScaleCost& now = model.cost(macroblock, from);
    const ScaleCost& finer = model.cost(macroblock, to);
    const double gain = static_cast<double>(now.distortion) - finer.distortion;
    const int bits = finer.bits - now.bits;
    return {bits <= 0 ? 1e30 + gain : gain / bits, macroblock, to};
}

// Spends what is left of the target on finer scales, best gain per bit first.
void fillRemainder(BudgetModel& model, ScaleAssignment& assignment, std::int64_t target, int lowest)
{
    std::priority_queue<Refinement> candidates;
    for (int macroblock = 0; macroblock < model.macroblockCount(); ++macroblock) {
        const int scale = assignment.scales()[static_cast<std::size_t>(macroblock)];
        if (const int finer = finerScale(model, macroblock, scale, lowest))
            candidates.push(refinementOf(model, macroblock, scale, finer));
    }
    while (!candidates.empty()) {
        const Refinement best = candidates.top();
        candidates.pop();
        if (best.gainPerBit <= 0 || assignment.bytesIf(best.macroblock, best.scale) > target)
            continue;
        assignment.set(best.macroblock, best.scale);
        if (const int finer = finerScale(model, best.macroblock, best.scale, lowest))
            candidates.push(refinementOf(model, best.macroblock, best.scale, finer));
    }
}

}  // namespace

BudgetedSequence encodeToBudget(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures,
                                const BudgetRequest& request)
{
    BudgetedSequence result;
    result.error = checkSequence(settings, pictures);
    if (result.error.empty() && request.targetBytes < 1)
        result.error = "the target length must be at least 1 byte";
    if (result.error.empty() && (request.minimumScale < 1 || request.minimumScale > coarsestScale))
        result.error = "the smallest quantiser scale must be from 1 to 31";
    if (!result.error.empty())
        return result;

    BudgetModel model(settings, pictures, request.trellisStrength);
    const int lowest = request.minimumScale;
    const std::int64_t target = request.targetBytes;
    const bool trellis = request.trellisStrength > 0;

    // The finest uniform scale that roughly fits, judged on every fourth
    // macroblock (fine scales are the costly ones to try); the caller's
    // scale is the first guess. The allocations below centre on it.
    const auto roughlyFits = [&](int scale) {
        model.workOut(scale, scale, [](int macroblock, int) { return macroblock % sampleStride == 0; });
        return model.estimatedUniformBytes(scale, sampleStride) <= target;
    };
    int low = lowest;
    int centre = coarsestScale;
    const int guess = std::clamp(settings.quantiserScale, low, centre);
    if (roughlyFits(guess))
        centre = guess;
    else
        low = guess + 1;
    while (low < centre) {
        const int middle = (low + centre) / 2;
        if (roughlyFits(middle))
            centre = middle;
        else
            low = middle + 1;
    }

    // Each macroblock finds its own scale around the centre, first in a
    // narrow window with the trellis at each scale's own lambda: that finds
    // the slope at which the budget is spent. A centre the rough estimate
    // put too far off moves until the window holds the budget. Then the
    // trellis takes that one slope at every scale, so that the levels
    // within blocks and the scales between macroblocks trade error for bits
    // at the same rate, and the allocation is made again in a wider window.
    // The DC levels follow the same lambdas.
    const auto window = [&](int below, int above) {
        return ScaleWindow{std::max(lowest, centre - below), std::min(coarsestScale, centre + above)};
    };
    const int firstBelow = trellis ? slopeScalesBelow : scalesBelow;
    const int firstAbove = trellis ? slopeScalesAbove : scalesAbove;
    std::optional<SlopeAllocation> first;
    double dcLambda = 0;
    for (;;) {
        if (trellis && dcLambda != trellisLambda(centre, request.trellisStrength)) {
            dcLambda = trellisLambda(centre, request.trellisStrength);
            model.chooseDcLevels(dcLambda);
        }
        const ScaleWindow tried = window(firstBelow, firstAbove);
        first = fittingEqualSlopeScales(model, target, tried, dcLambda);
        if (!first && tried.high < coarsestScale) {
            centre = std::min(coarsestScale, centre + firstAbove + 1);
        } else if (first && first->finestFits && tried.low > lowest) {
            centre = std::max(lowest, centre - firstBelow - 1);
        } else {
            break;
        }
    }
    if (!first) {
        // Even the coarsest scale is too long.
        const std::int64_t smallest = model.streamBytes(uniformScales(model, coarsestScale));
        result.smallestBytes = smallest;
        result.error = "no stream of at most " + std::to_string(target) + " bytes: smallest " +
                       std::to_string(smallest) + " bytes";
        return result;
    }
    std::optional<SlopeAllocation> allocation;
    if (trellis && !first->finestFits) {
        model.useOneTrellisLambda(static_cast<float>(first->lambda));
        model.chooseDcLevels(first->lambda);
        ScaleWindow wide = window(scalesBelow, scalesAbove);
        wide.centre = &first->scales;
        wide.reach = reachFromFirstScale;
        allocation = fittingEqualSlopeScales(model, target, wide, first->lambda);
        if (!allocation) {
            // Back to the first allocation's quantisation, which fitted.
            model.useOneTrellisLambda(0);
            model.chooseDcLevels(dcLambda);
        }
    }
    ScaleAssignment assignment(model, std::move(allocation ? allocation->scales : first->scales));
    fillRemainder(model, assignment, target, lowest);

    result.stream = model.write(assignment.scales());
    if (static_cast<std::int64_t>(result.stream.size()) != assignment.bytes()) {
        // The model and the writer disagree: a fault here, never the input's.
        result.stream.clear();
        result.error = "internal fault: the exact-budget length model is off";
    }
    return result;
}

}  // namespace lumvo::codec
