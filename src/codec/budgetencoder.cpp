// The search: bisection over one scale for the whole sequence finds the
// finest uniform scale that fits; the bytes left over then go, macroblock
// by macroblock, to the finer scales that remove the most squared error per
// bit, as long as the exact length stays within the target.
#include "codec/budgetencoder.h"

#include "codec/budgetmodel.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace lumvo::codec {
namespace {

constexpr int coarsestScale = 31;
// The scales each macroblock may choose from around the uniform one.
constexpr int scalesBelow = 3;
constexpr int scalesAbove = 4;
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

// Each macroblock at the scale in [low, high] that gives the least squared
// error + lambda * bits over its slice, the bits of each change of scale
// included (a Viterbi pass over the macroblocks with one state per scale):
// the allocation in which every macroblock trades bits for error at the same
// rate, which no other allocation of as many bits beats.
ScaleMap equalSlopeScales(BudgetModel& model, double lambda, int low, int high)
{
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
            const ScaleCost& cost = model.cost(macroblock, low + state);
            const double own =
                cost.allowed || low + state == coarsestScale ? cost.distortion + lambda * cost.bits : refused;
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

// The smallest lambda whose equal-slope allocation within [low, high]
// fits, found by bisection on a log scale; the uniform `fallback` when
// none in the range does.
ScaleMap fittingEqualSlopeScales(BudgetModel& model, std::int64_t target, int low, int high, ScaleMap fallback)
{
    double fine = 1e-3;  // too many bytes (or the finest allocation already fits)
    double coarse = 1e5;
    ScaleMap best = equalSlopeScales(model, fine, low, high);
    if (model.streamBytes(best) <= target)
        return best;
    best = equalSlopeScales(model, coarse, low, high);
    if (model.streamBytes(best) > target)
        return fallback;
    for (int step = 0; step < 24; ++step) {
        const double middle = std::sqrt(fine * coarse);
        ScaleMap tried = equalSlopeScales(model, middle, low, high);
        if (model.streamBytes(tried) <= target) {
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
    auto fits = [&](int scale) { return model.streamBytes(uniformScales(model, scale)) <= target; };

    const std::int64_t smallest = model.streamBytes(uniformScales(model, coarsestScale));
    if (smallest > target) {
        result.smallestBytes = smallest;
        result.error = "no stream of at most " + std::to_string(target) + " bytes: smallest " +
                       std::to_string(smallest) + " bytes";
        return result;
    }

    // The finest uniform scale that fits, in [low, high]: found on every
    // fourth macroblock (fine scales are the costly ones to try), then
    // confirmed on all. The caller's scale is the first guess.
    const auto roughlyFits = [&](int scale) { return model.estimatedUniformBytes(scale, sampleStride) <= target; };
    int low = lowest;
    int high = coarsestScale;
    const int guess = std::clamp(settings.quantiserScale, low, high);
    if (roughlyFits(guess))
        high = guess;
    else
        low = guess + 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (roughlyFits(middle))
            high = middle;
        else
            low = middle + 1;
    }
    while (high < coarsestScale && !fits(high))
        ++high;

    // Around the uniform scale, let each macroblock find its own.
    const int windowLow = std::max(lowest, high - scalesBelow);
    const int windowHigh = std::min(coarsestScale, high + scalesAbove);
    ScaleAssignment assignment(
        model, fittingEqualSlopeScales(model, target, windowLow, windowHigh, uniformScales(model, high)));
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
