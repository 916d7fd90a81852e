// The search: a bisection over one scale for the whole sequence, judged on
// a sample of macroblocks, finds roughly the finest uniform scale that fits.
// Around it every macroblock takes its own scale at one common slope of
// error against bits, found by bisection so that the stream fits; the
// trellis then quantises at that slope and the allocation is made again.
// The bytes left over go, macroblock by macroblock, to the finer scales that
// remove the most squared error per bit, as long as the exact length stays
// within the target. The DC levels are chosen at the same slope. When even
// the coarsest scale is too long, softening (softenedfit.h) takes over if
// asked, down to the floor; its figures are measured on the decoded luma.
#include "codec/budgetencoder.h"

#include "codec/budgetmodel.h"
#include "codec/lumaquality.h"
#include "codec/scaleallocation.h"
#include "codec/softenedfit.h"
#include "codec/trellisquantiser.h"

#include <algorithm>
#include <bitset>
#include <optional>

namespace lumvo::codec {
namespace {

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

// Writes the stream the model's scales give (and its decoded luma, when
// asked), and checks its length against the model's.
bool writeAssigned(BudgetModel& model, const ScaleAssignment& assignment, BudgetedSequence& result,
                   std::vector<std::vector<std::uint8_t>>* decodedLuma = nullptr)
{
    result.stream = model.write(assignment.scales(), decodedLuma);
    if (static_cast<std::int64_t>(result.stream.size()) == assignment.bytes())
        return true;
    // The model and the writer disagree: a fault here, never the input's.
    result.stream.clear();
    result.error = "internal fault: the exact-budget length model is off";
    return false;
}

// The softened stream, or the floor and the coarsest plain stream's length
// when even the floor is too long.
BudgetedSequence softenedToFit(BudgetModel& model, const std::vector<RgbPicture>& pictures, std::int64_t target,
                               const BudgetRequest& request, std::int64_t unsoftened)
{
    BudgetedSequence result;
    prepareSoftening(model);
    const std::int64_t floor = model.floorBytes();
    if (target < floor) {
        result.smallestBytes = floor;
        result.unsoftenedBytes = unsoftened;
        result.error = "no stream of at most " + std::to_string(target) + " bytes: smallest " + std::to_string(floor) +
                       " bytes with every AC coefficient dropped, " + std::to_string(unsoftened) + " bytes unsoftened";
        return result;
    }
    ScaleAssignment assignment(
        model, softenedScales(model, target, floor, trellisLambda(coarsestScale, request.trellisStrength)));
    fillSoftened(model, assignment, target, request.minimumScale);
    std::vector<std::vector<std::uint8_t>> decodedLuma;
    if (!writeAssigned(model, assignment, result, &decodedLuma))
        return result;

    const LumaQuality quality = measureLumaQuality(pictures, decodedLuma);
    SoftenedFit fit;
    fit.strength = std::clamp(
        static_cast<double>(unsoftened - assignment.bytes()) / static_cast<double>(unsoftened - floor), 0.0, 1.0);
    fit.lumaPsnr = quality.psnr;
    fit.ssim = quality.ssim;
    fit.unsoftenedBytes = unsoftened;
    fit.floorBytes = floor;
    result.softened = fit;
    return result;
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
    if (result.error.empty() && request.softenToFit && request.trellisStrength <= 0)
        result.error = "softening to fit needs the trellis quantiser";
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
    // Each centre is tried once. The DC levels follow the centre's lambda,
    // so a window can be too long at one centre and fit whole at the next
    // one up, which would move back down for ever: at a centre tried before,
    // the search keeps the window that fitted, going back to it when the
    // last one did not.
    std::optional<SlopeAllocation> first;
    double dcLambda = 0;
    std::bitset<coarsestScale + 1> triedCentres;
    bool settling = false;
    for (;;) {
        triedCentres.set(static_cast<std::size_t>(centre));
        if (trellis && dcLambda != trellisLambda(centre, request.trellisStrength)) {
            dcLambda = trellisLambda(centre, request.trellisStrength);
            model.chooseDcLevels(dcLambda);
        }
        const ScaleWindow tried = window(firstBelow, firstAbove);
        first = fittingEqualSlopeScales(model, target, tried, dcLambda);
        int next = centre;
        if (!first && tried.high < coarsestScale)
            next = std::min(coarsestScale, centre + firstAbove + 1);
        else if (first && first->finestFits && tried.low > lowest)
            next = std::max(lowest, centre - firstBelow - 1);
        if (settling || next == centre || (triedCentres.test(static_cast<std::size_t>(next)) && first))
            break;
        settling = triedCentres.test(static_cast<std::size_t>(next));
        centre = next;
    }
    if (!first) {
        // Even the coarsest scale is too long.
        const std::int64_t smallest = model.streamBytes(uniformScales(model, coarsestScale));
        if (request.softenToFit)
            return softenedToFit(model, pictures, target, request, smallest);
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
    writeAssigned(model, assignment, result);
    return result;
}

}  // namespace lumvo::codec
