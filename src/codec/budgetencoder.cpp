// The search: bisection over one scale for the whole sequence finds the
// finest uniform scale that fits; the bytes left over then go, macroblock
// by macroblock, to the finer scales that remove the most squared error per
// bit, as long as the exact length stays within the target.
#include "codec/budgetencoder.h"

#include "codec/budgetmodel.h"

#include <algorithm>
#include <queue>

namespace lumvo::codec {
namespace {

constexpr int coarsestScale = 31;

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

    BudgetModel model(settings, pictures);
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

    // The finest uniform scale that fits, in [low, high]; the caller's scale
    // is the first guess.
    int low = lowest;
    int high = coarsestScale;
    const int guess = std::clamp(settings.quantiserScale, low, high);
    if (fits(guess))
        high = guess;
    else
        low = guess + 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (fits(middle))
            high = middle;
        else
            low = middle + 1;
    }

    ScaleAssignment assignment(model, uniformScales(model, high));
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
