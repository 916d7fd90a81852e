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
#include <optional>

namespace lumvo::codec {
namespace {

// The scales each macroblock may choose from around the uniform one: a
// narrow window while the common slope is being found, a wide one for the
// final allocation at that slope.
constexpr int kSlopeScalesBelow = 2;
constexpr int kSlopeScalesAbove = 2;
constexpr int kScalesBelow = 6;
constexpr int kScalesAbove = 8;
// In the final allocation, how far a macroblock may move from the scale the
// first one gave it.
constexpr int kReachFromFirstScale = 3;
// A stream shorter than this share of the target (in percent) was not
// filled well enough by the allocation at one slope.
constexpr int kFullEnough = 99;
// Every how many macroblocks the first search for the uniform scale looks at.
constexpr int kSampleStride = 4;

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
    result.error = {CodecFault::LengthModelOff, {}, {}};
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
        result.error = {CodecFault::TargetBelowFloor, {}, {target, floor, unsoftened}};
        return result;
    }
    ScaleAssignment assignment(
        model, softenedScales(model, target, floor, trellisLambda(kCoarsestScale, request.trellisStrength)));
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
    if (!result.error && request.targetBytes < 1)
        result.error = {CodecFault::TargetBelowOne, {}, {}};
    if (!result.error && (request.minimumScale < 1 || request.minimumScale > kCoarsestScale))
        result.error = {CodecFault::MinimumScaleOutOfRange, {}, {}};
    if (!result.error && request.softenToFit && request.trellisStrength <= 0)
        result.error = {CodecFault::SofteningWithoutTrellis, {}, {}};
    if (result.error)
        return result;

    BudgetModel model(settings, pictures, request.trellisStrength);
    const int lowest = request.minimumScale;
    const std::int64_t target = request.targetBytes;
    const bool trellis = request.trellisStrength > 0;

    // The finest uniform scale that roughly fits, judged on every fourth
    // macroblock (fine scales are the costly ones to try); the caller's
    // scale is the first guess. The allocations below centre on it.
    const auto roughlyFits = [&](int scale) {
        model.workOut(scale, scale, [](int macroblock, int) { return macroblock % kSampleStride == 0; });
        return model.estimatedUniformBytes(scale, kSampleStride) <= target;
    };
    int low = lowest;
    int centre = kCoarsestScale;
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
        return ScaleWindow{std::max(lowest, centre - below), std::min(kCoarsestScale, centre + above)};
    };
    const int firstBelow = trellis ? kSlopeScalesBelow : kScalesBelow;
    const int firstAbove = trellis ? kSlopeScalesAbove : kScalesAbove;
    // The centre moves one way only: the DC levels follow the centre's
    // lambda, so a window that does not fit at one centre may fit wholly at
    // the next, and moving back would go round for ever. When a move towards
    // finer scales ends in a window that does not fit, the last window that
    // did is taken again, with its centre and DC levels.
    std::optional<SlopeAllocation> first;
    std::optional<SlopeAllocation> lastFitting;
    double lastFittingDcLambda = 0;
    int lastFittingCentre = centre;
    double dcLambda = 0;
    int movedBy = 0;  // +1 once moved to coarser scales, -1 to finer
    for (;;) {
        if (trellis && dcLambda != trellisLambda(centre, request.trellisStrength)) {
            dcLambda = trellisLambda(centre, request.trellisStrength);
            model.chooseDcLevels(dcLambda);
        }
        const ScaleWindow tried = window(firstBelow, firstAbove);
        first = fittingEqualSlopeScales(model, target, tried, dcLambda);
        if (!first && tried.high < kCoarsestScale && movedBy >= 0) {
            movedBy = 1;
            centre = std::min(kCoarsestScale, centre + firstAbove + 1);
        } else if (first && first->finestFits && tried.low > lowest && movedBy <= 0) {
            movedBy = -1;
            lastFitting = std::move(first);
            lastFittingDcLambda = dcLambda;
            lastFittingCentre = centre;
            centre = std::max(lowest, centre - firstBelow - 1);
        } else {
            break;
        }
    }
    if (!first && lastFitting) {
        first = std::move(lastFitting);
        centre = lastFittingCentre;
        if (trellis && dcLambda != lastFittingDcLambda) {
            dcLambda = lastFittingDcLambda;
            model.chooseDcLevels(dcLambda);
        }
    }
    if (!first) {
        // Even the coarsest scale is too long.
        const std::int64_t smallest = model.streamBytes(uniformScales(model, kCoarsestScale));
        if (request.softenToFit)
            return softenedToFit(model, pictures, target, request, smallest);
        result.smallestBytes = smallest;
        result.error = {CodecFault::TargetUnmet, {}, {target, smallest}};
        return result;
    }
    std::optional<SlopeAllocation> allocation;
    if (trellis && !first->finestFits) {
        model.useOneTrellisLambda(static_cast<float>(first->lambda));
        model.chooseDcLevels(first->lambda);
        ScaleWindow wide = window(kScalesBelow, kScalesAbove);
        wide.centre = &first->scales;
        wide.reach = kReachFromFirstScale;
        allocation = fittingEqualSlopeScales(model, target, wide, first->lambda);
        if (!allocation) {
            // Back to the first allocation's quantisation, which fitted.
            model.useOneTrellisLambda(0);
            model.chooseDcLevels(dcLambda);
        }
    }
    ScaleAssignment assignment(model, std::move(allocation ? allocation->scales : first->scales));
    fillRemainder(model, assignment, target, lowest);
    if (allocation && assignment.bytes() < target * kFullEnough / 100) {
        // At one slope a plain picture's blocks may lose the same
        // coefficients at every scale, so that no finer scale adds bits and
        // macroblocks that are alike all change scale at the same slope. The
        // first allocation's quantisation, each scale at its own lambda, then
        // fills the room better; the fuller stream is kept.
        const ScaleMap oneSlopeScales = assignment.scales();
        const std::int64_t oneSlopeBytes = assignment.bytes();
        model.useOneTrellisLambda(0);
        model.chooseDcLevels(dcLambda);
        ScaleAssignment perScale(model, first->scales);
        fillRemainder(model, perScale, target, lowest);
        if (perScale.bytes() > oneSlopeBytes) {
            writeAssigned(model, perScale, result);
            return result;
        }
        model.useOneTrellisLambda(static_cast<float>(first->lambda));
        model.chooseDcLevels(first->lambda);
        writeAssigned(model, ScaleAssignment(model, oneSlopeScales), result);
        return result;
    }
    writeAssigned(model, assignment, result);
    return result;
}

}  // namespace lumvo::codec
