// The DC levels do not depend on the scale in MPEG-1 intra coding, so the
// DC codes, like the address increments, are fixed once the slices are
// planned and the DC levels chosen; only the AC codes and the
// macroblock_type (7 bits instead of 1 where the scale changes) move with
// the scales chosen.
#include "codec/budgetmodel.h"

#include "codec/blockcost.h"
#include "codec/colourconversion.h"
#include "codec/parallelwork.h"
#include "codec/pictureencoder.h"
#include "codec/trellisquantiser.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

namespace lumvo::codec {
namespace {

constexpr int sliceHeaderBits = 32 + 5 + 1;  // slice_start_code, quantizer_scale, extra_bit_slice
constexpr int typeWithoutScaleBits = 1;
constexpr int typeWithScaleBits = 2 + 5;
constexpr int maxDcLevel = 255;
constexpr int dcPredictorReset = 128;
// A DC level one step off the mean moves every one of the 64 samples.
constexpr double samplesPerBlock = 64.0;

void copyBlock(const float* topLeft, int stride, SampleBlock& block)
{
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            block[static_cast<std::size_t>(row * 8 + column)] = topLeft[row * stride + column];
}

// The picture as an 8-bit Y'CbCr picture, the form a decoder's output is
// compared with: coding the unrounded samples spends bits on a difference
// of up to half a level that no 8-bit reference contains. Adding and
// taking away 1.5 * 2^23 rounds a float of this range to the nearest
// integer (ties to even) in the default rounding mode, as nearbyint does,
// without a library call per sample.
void roundToEightBits(MacroblockPlanes& planes)
{
    constexpr float rounder = 12582912.0f;
    for (std::vector<float>* plane : {&planes.luma, &planes.blueDifference, &planes.redDifference})
        for (float& sample : *plane)
            sample = (sample + rounder) - rounder;
}

std::int64_t bytesOfBits(std::int64_t bits)
{
    return (bits + 7) / 8;
}

// Codes the stored blocks at the scales of a scale map.
class StoredBlockCoder : public MacroblockCoder {
public:
    StoredBlockCoder(const ScaleMap& scales, int offset,
                     std::function<void(int, int, std::array<QuantisedBlock, 6>&)> quantise)
        : scales_(scales)
        , offset_(offset)
        , quantise_(std::move(quantise))
    {}
    int sliceScale(int address) override { return scales_[static_cast<std::size_t>(offset_ + address)]; }
    int code(int address, std::array<QuantisedBlock, 6>& blocks) override
    {
        const int scale = sliceScale(address);
        quantise_(offset_ + address, scale, blocks);
        return scale;
    }

private:
    const ScaleMap& scales_;
    int offset_;
    std::function<void(int, int, std::array<QuantisedBlock, 6>&)> quantise_;
};

}  // namespace

BudgetModel::BudgetModel(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures,
                         float trellisStrength)
    : settings_(settings)
    , trellisStrength_(trellisStrength)
    , width_(pictures.front().width)
    , height_(pictures.front().height)
    , columns_((width_ + 15) / 16)
    , perPicture_(columns_ * ((height_ + 15) / 16))
    , sliceStarts_(sliceStartsFor(settings, width_, height_))
{
    const std::size_t total = pictures.size() * static_cast<std::size_t>(perPicture_);
    // The trellis reads the scanned form only; the plain quantiser the DCT's output.
    if (trellisStrength_ <= 0)
        blocks_.resize(total * 6);
    dcMeans_.resize(total * 6);
    dcLevels_.resize(total * 6);
    if (trellisStrength_ > 0)
        scanned_ = std::make_unique_for_overwrite<ScannedBlock[]>(total * 6);
    sliceOf_.resize(total);
    costs_.resize(total * 32);

    // Each macroblock row on its own: colour conversion, DCT, DC and scan.
    const int rows = perPicture_ / columns_;
    inParallel(static_cast<int>(pictures.size()) * rows, [&](int begin, int end) {
        MacroblockPlanes planes;
        for (int pictureRow = begin; pictureRow < end; ++pictureRow) {
            const int picture = pictureRow / rows;
            const int row = pictureRow % rows;
            convertMacroblockRow(pictures[static_cast<std::size_t>(picture)], row, planes);
            roundToEightBits(planes);
            for (int column = 0; column < columns_; ++column) {
                const float* luma = planes.luma.data() + column * 16;
                const std::size_t chromaOffset = static_cast<std::size_t>(column) * 8;
                const float* sources[6] = {luma,
                                           luma + 8,
                                           luma + 8 * planes.lumaStride,
                                           luma + 8 * planes.lumaStride + 8,
                                           planes.blueDifference.data() + chromaOffset,
                                           planes.redDifference.data() + chromaOffset};
                const std::size_t first = static_cast<std::size_t>(picture * perPicture_ + row * columns_ + column) * 6;
                for (std::size_t index = 0; index < 6; ++index) {
                    SampleBlock transformed;
                    SampleBlock& block = trellisStrength_ > 0 ? transformed : blocks_[first + index];
                    copyBlock(sources[index], index < 4 ? planes.lumaStride : planes.chromaStride, block);
                    fastForwardDct(block);
                    dcLevels_[first + index] = static_cast<std::int16_t>(intraDcLevel(block));
                    dcMeans_[first + index] = intraDcMean(block);
                    if (trellisStrength_ > 0)
                        scanBlock(block, scanned_[first + index]);
                }
            }
        }
    });

    // Slices: their headers, address increments and DC codes.
    for (std::size_t picture = 0; picture < pictures.size(); ++picture) {
        const int base = static_cast<int>(picture) * perPicture_;
        for (std::size_t slice = 0; slice < sliceStarts_.size(); ++slice) {
            Slice planned;
            planned.first = base + sliceStarts_[slice];
            planned.end = base + (slice + 1 < sliceStarts_.size() ? sliceStarts_[slice + 1] : perPicture_);
            for (int macroblock = planned.first; macroblock < planned.end; ++macroblock)
                sliceOf_[static_cast<std::size_t>(macroblock)] = static_cast<int>(slices_.size());
            planned.fixedBits = fixedBitsOf(planned);
            slices_.push_back(planned);
        }
    }

    std::vector<std::uint8_t> pictureHeader;
    BitWriter bits(pictureHeader);
    writePictureHeader(bits, PictureHeader{});
    bits.flush();
    fixedBytes_ = static_cast<std::int64_t>(sequenceOverheadBytes(settings, pictures.size()) +
                                            pictures.size() * pictureHeader.size());
}

BudgetModel::~BudgetModel() = default;

int BudgetModel::fixedBitsOf(const Slice& slice) const
{
    int bits = sliceHeaderBits;
    int predictors[3] = {dcPredictorReset, dcPredictorReset, dcPredictorReset};
    for (int macroblock = slice.first; macroblock < slice.end; ++macroblock) {
        const int increment = macroblock == slice.first ? (macroblock % perPicture_) % columns_ + 1 : 1;
        bits += macroblockAddressIncrementBits(increment);
        for (int index = 0; index < 6; ++index) {
            const int level = dcLevels_[static_cast<std::size_t>(macroblock) * 6 + static_cast<std::size_t>(index)];
            int& predictor = predictors[index < 4 ? 0 : index - 3];
            bits += dcDifferentialBits(level - predictor, index < 4);
            predictor = level;
        }
    }
    return bits;
}

void BudgetModel::chooseDcLevels(double lambda)
{
    // Candidates per block: the nearest level and one either side.
    constexpr int candidates = 3;
    struct Step {
        std::array<std::int16_t, candidates> level;
        std::array<std::uint8_t, candidates> from;
    };
    std::vector<Step> chain;
    std::vector<std::size_t> members;
    for (Slice& slice : slices_) {
        // Chain 0 runs through the four luminance blocks of each macroblock
        // in order, chains 1 and 2 through its Cb and Cr blocks.
        for (int component = 0; component < 3; ++component) {
            members.clear();
            for (int macroblock = slice.first; macroblock < slice.end; ++macroblock) {
                const std::size_t first = static_cast<std::size_t>(macroblock) * 6;
                if (component == 0)
                    for (std::size_t index = 0; index < 4; ++index)
                        members.push_back(first + index);
                else
                    members.push_back(first + 3 + static_cast<std::size_t>(component));
            }
            const bool luminance = component == 0;
            chain.assign(members.size(), Step{});
            std::array<double, candidates> total{};
            std::array<double, candidates> next{};
            for (std::size_t step = 0; step < members.size(); ++step) {
                const float mean = dcMeans_[members[step]];
                const int nearest = std::clamp(static_cast<int>(std::lround(mean)), 0, maxDcLevel);
                for (int candidate = 0; candidate < candidates; ++candidate) {
                    const int level = std::clamp(nearest + candidate - 1, 0, maxDcLevel);
                    const double error = samplesPerBlock * (mean - level) * (mean - level);
                    double best = INFINITY;
                    int bestFrom = 0;
                    if (step == 0) {
                        best = lambda * dcDifferentialBits(level - dcPredictorReset, luminance);
                    } else {
                        for (int previous = 0; previous < candidates; ++previous) {
                            const int difference = level - chain[step - 1].level[static_cast<std::size_t>(previous)];
                            const double cost = total[static_cast<std::size_t>(previous)] +
                                                lambda * dcDifferentialBits(difference, luminance);
                            if (cost < best) {
                                best = cost;
                                bestFrom = previous;
                            }
                        }
                    }
                    chain[step].level[static_cast<std::size_t>(candidate)] = static_cast<std::int16_t>(level);
                    chain[step].from[static_cast<std::size_t>(candidate)] = static_cast<std::uint8_t>(bestFrom);
                    next[static_cast<std::size_t>(candidate)] = best + error;
                }
                total = next;
            }
            int state = static_cast<int>(std::min_element(total.begin(), total.end()) - total.begin());
            for (std::size_t step = members.size(); step-- > 0;) {
                dcLevels_[members[step]] = chain[step].level[static_cast<std::size_t>(state)];
                state = chain[step].from[static_cast<std::size_t>(state)];
            }
        }
        slice.fixedBits = fixedBitsOf(slice);
    }
}

const IntraQuantiser& BudgetModel::quantiser(int scale)
{
    auto& slot = quantisers_[static_cast<std::size_t>(scale)];
    if (!slot)
        slot = std::make_unique<IntraQuantiser>(scale, settings_.roundingOffset < 0 ? roundingOffsetForScale(scale)
                                                                                    : settings_.roundingOffset);
    return *slot;
}

float BudgetModel::trellisLambdaAt(int scale) const
{
    return oneTrellisLambda_ > 0 ? oneTrellisLambda_ : trellisLambda(scale, trellisStrength_);
}

void BudgetModel::useOneTrellisLambda(float lambda)
{
    oneTrellisLambda_ = lambda;
    std::fill(costs_.begin(), costs_.end(), ScaleCost{});
}

void BudgetModel::quantise(int macroblock, int scale, std::array<QuantisedBlock, 6>& blocks)
{
    if (trellisStrength_ > 0) {
        const float lambda = trellisLambdaAt(scale);
        for (std::size_t index = 0; index < 6; ++index)
            trellisQuantise(scanned_[static_cast<std::size_t>(macroblock) * 6 + index], scale, lambda, &blocks[index]);
    } else {
        const IntraQuantiser& chosen = quantiser(scale);
        for (std::size_t index = 0; index < 6; ++index)
            chosen.quantise(blocks_[static_cast<std::size_t>(macroblock) * 6 + index], blocks[index]);
    }
    for (std::size_t index = 0; index < 6; ++index)
        blocks[index].dcLevel = dcLevels_[static_cast<std::size_t>(macroblock) * 6 + index];
}

void BudgetModel::workOut(int lowScale, int highScale, const std::function<bool(int, int)>& wanted)
{
    if (trellisStrength_ <= 0)
        for (int scale = lowScale; scale <= highScale; ++scale)
            quantiser(scale);  // made here, not by several threads at once
    inParallel(macroblockCount(), [&](int begin, int end) {
        for (int macroblock = begin; macroblock < end; ++macroblock)
            for (int scale = lowScale; scale <= highScale; ++scale)
                if (wanted(macroblock, scale))
                    cost(macroblock, scale);
    });
}

const ScaleCost& BudgetModel::cost(int macroblock, int scale)
{
    ScaleCost& slot = costs_[static_cast<std::size_t>(macroblock) * 32 + static_cast<std::size_t>(scale)];
    if (slot.known)
        return slot;
    slot.known = true;
    slot.allowed = true;
    if (trellisStrength_ > 0) {
        const float lambda = trellisLambdaAt(scale);
        for (std::size_t index = 0; index < 6; ++index) {
            const TrellisOutcome outcome =
                trellisQuantise(scanned_[static_cast<std::size_t>(macroblock) * 6 + index], scale, lambda, nullptr);
            slot.allowed = slot.allowed && outcome.largestMagnitude <= maxAcLevel;
            slot.bits += outcome.bits;
            slot.distortion += outcome.distortion;
        }
        return slot;
    }
    std::array<QuantisedBlock, 6> blocks;
    quantise(macroblock, scale, blocks);
    for (std::size_t index = 0; index < 6; ++index) {
        slot.allowed = slot.allowed && blocks[index].largestMagnitude <= maxAcLevel;
        slot.bits += acBits(blocks[index]);
        slot.distortion +=
            acDistortion(blocks_[static_cast<std::size_t>(macroblock) * 6 + index], blocks[index], scale);
    }
    return slot;
}

int BudgetModel::typeBits(const ScaleMap& scales, int macroblock) const
{
    const Slice& slice = slices_[static_cast<std::size_t>(sliceOf_[static_cast<std::size_t>(macroblock)])];
    // The slice header carries its first macroblock's scale.
    if (macroblock == slice.first)
        return typeWithoutScaleBits;
    return scales[static_cast<std::size_t>(macroblock)] == scales[static_cast<std::size_t>(macroblock) - 1]
               ? typeWithoutScaleBits
               : typeWithScaleBits;
}

std::int64_t BudgetModel::sliceBits(const ScaleMap& scales, const Slice& slice)
{
    std::int64_t bits = slice.fixedBits;
    for (int macroblock = slice.first; macroblock < slice.end; ++macroblock)
        bits += cost(macroblock, scales[static_cast<std::size_t>(macroblock)]).bits + typeBits(scales, macroblock);
    return bits;
}

std::int64_t BudgetModel::streamBytes(const ScaleMap& scales)
{
    std::int64_t bytes = fixedBytes_;
    for (const Slice& slice : slices_)
        bytes += bytesOfBits(sliceBits(scales, slice));
    return bytes;
}

std::int64_t BudgetModel::estimatedUniformBytes(int scale, int stride)
{
    std::int64_t bits = 0;
    for (const Slice& slice : slices_)
        bits += slice.fixedBits;
    for (int macroblock = 0; macroblock < macroblockCount(); macroblock += stride) {
        int chosen = scale;
        while (chosen < 31 && !cost(macroblock, chosen).allowed)
            ++chosen;
        bits += static_cast<std::int64_t>(cost(macroblock, chosen).bits + 1) * stride;
    }
    return fixedBytes_ + bytesOfBits(bits);
}

ScaleAssignment::ScaleAssignment(BudgetModel& model, ScaleMap scales)
    : model_(model)
    , scales_(std::move(scales))
{
    bytes_ = model_.fixedBytes_;
    for (const BudgetModel::Slice& slice : model_.slices_) {
        sliceBits_.push_back(model_.sliceBits(scales_, slice));
        bytes_ += bytesOfBits(sliceBits_.back());
    }
}

std::int64_t ScaleAssignment::localBits(int macroblock)
{
    const BudgetModel::Slice& slice =
        model_.slices_[static_cast<std::size_t>(model_.sliceOf_[static_cast<std::size_t>(macroblock)])];
    std::int64_t bits = model_.cost(macroblock, scales_[static_cast<std::size_t>(macroblock)]).bits +
                        model_.typeBits(scales_, macroblock);
    if (macroblock + 1 < slice.end)
        bits += model_.typeBits(scales_, macroblock + 1);
    return bits;
}

std::int64_t ScaleAssignment::bytesIf(int macroblock, int scale)
{
    const std::size_t at = static_cast<std::size_t>(macroblock);
    const std::size_t slice = static_cast<std::size_t>(model_.sliceOf_[at]);
    const std::uint8_t previous = scales_[at];
    const std::int64_t before = localBits(macroblock);
    scales_[at] = static_cast<std::uint8_t>(scale);
    const std::int64_t after = localBits(macroblock);
    scales_[at] = previous;
    const std::int64_t oldSlice = sliceBits_[slice];
    return bytes_ - bytesOfBits(oldSlice) + bytesOfBits(oldSlice - before + after);
}

void ScaleAssignment::set(int macroblock, int scale)
{
    const std::size_t at = static_cast<std::size_t>(macroblock);
    const std::size_t slice = static_cast<std::size_t>(model_.sliceOf_[at]);
    const std::int64_t before = localBits(macroblock);
    scales_[at] = static_cast<std::uint8_t>(scale);
    const std::int64_t after = localBits(macroblock);
    bytes_ -= bytesOfBits(sliceBits_[slice]);
    sliceBits_[slice] += after - before;
    bytes_ += bytesOfBits(sliceBits_[slice]);
}

std::vector<std::uint8_t> BudgetModel::write(const ScaleMap& scales)
{
    // The levels of every macroblock first, on all cores; the bits are
    // then written in order.
    std::vector<std::array<QuantisedBlock, 6>> levels(static_cast<std::size_t>(macroblockCount()));
    if (trellisStrength_ <= 0)
        for (const std::uint8_t scale : scales)
            quantiser(scale);  // made here, not by several threads at once
    inParallel(macroblockCount(), [&](int begin, int end) {
        for (int macroblock = begin; macroblock < end; ++macroblock)
            quantise(macroblock, scales[static_cast<std::size_t>(macroblock)],
                     levels[static_cast<std::size_t>(macroblock)]);
    });

    const std::size_t pictureCount = dcLevels_.size() / 6 / static_cast<std::size_t>(perPicture_);
    std::vector<std::vector<std::uint8_t>> coded(pictureCount);
    for (std::size_t picture = 0; picture < pictureCount; ++picture) {
        StoredBlockCoder coder(scales, static_cast<int>(picture) * perPicture_,
                               [&levels](int macroblock, int, std::array<QuantisedBlock, 6>& blocks) {
                                   blocks = levels[static_cast<std::size_t>(macroblock)];
                               });
        PictureHeader header;
        header.temporalReference = static_cast<int>(picture % static_cast<std::size_t>(settings_.picturesPerGroup));
        writeIntraPicture(header, columns_, perPicture_, sliceStarts_, coder, coded[picture]);
    }
    return assembleSequence(settings_, width_, height_, coded);
}

}  // namespace lumvo::codec
