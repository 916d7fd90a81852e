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

// The coarsest quantiser_scale, at which softened slopes are given.
constexpr int kMaxQuantiserScale = 31;

// Copies an 8x8 block whose top-left sample is `topLeft` into row-major order, stepping `stride`
// floats per row. The plane must hold eight rows and eight columns from that point.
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
    // At this magnitude adjacent floats are 1 apart, so the sum drops the fraction: 100.4 +
    // rounder stores 12583012, and taking the rounder away leaves 100.
    constexpr float rounder = 12582912.0f;
    for (std::vector<float>* plane : {&planes.luma, &planes.blueDifference, &planes.redDifference})
        for (float& sample : *plane)
            sample = (sample + rounder) - rounder;
}

// Codes the stored blocks at the scales of a scale map.
class StoredBlockCoder : public MacroblockCoder {
public:
    // `offset` is the global index of the picture's first macroblock. Both the scale lookup and
    // the callback receive picture-local addresses turned into global indices.
    StoredBlockCoder(const ScaleMap& scales, int offset,
                     std::function<void(int, int, std::array<QuantisedBlock, 6>&)> quantise)
        : scales_(scales)
        , offset_(offset)
        , quantise_(std::move(quantise))
    {}
    int sliceScale(int address) override { return scales_[static_cast<std::size_t>(offset_ + address)]; }
    // The callback fills all six blocks for the macroblock at its global index. The scale returned
    // is the same one sliceScale reports, so the header and the levels agree.
    int code(int address, std::array<QuantisedBlock, 6>& blocks) override
    {
        const int scale = sliceScale(address);
        quantise_(offset_ + address, scale, blocks);
        return scale;
    }

private:
    // A reference: the scale map must outlive the coder.
    const ScaleMap& scales_;
    int offset_;
    std::function<void(int, int, std::array<QuantisedBlock, 6>&)> quantise_;
};

}  // namespace

// Columns and rows round up to whole macroblocks: 100x50 gives 7 columns and 4 rows, so 28 per
// picture. pictures.front() is read, so the list must not be empty, and every picture is taken to
// have its size.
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
    // Six blocks per macroblock in each array below. Only one of blocks_ and scanned_ is filled,
    // depending on the quantiser used.
    const std::size_t total = pictures.size() * static_cast<std::size_t>(perPicture_);
    // The trellis reads the scanned form only; the plain quantiser the DCT's output.
    if (trellisStrength_ <= 0)
        blocks_.resize(total * 6);
    dcMeans_.resize(total * 6);
    dcLevels_.resize(total * 6);
    if (trellisStrength_ > 0)
        scanned_ = std::make_unique_for_overwrite<ScannedBlock[]>(total * 6);
    sliceOf_.resize(total);
    // 32 cost slots per macroblock, indexed by scale 0..31; a default ScaleCost has known false.
    costs_.resize(total * 32);

    // Each macroblock row on its own: colour conversion, DCT, DC and scan.
    const int rows = perPicture_ / columns_;
    // Work is split by (picture, macroblock row) pairs. Each task reuses its own planes buffer,
    // and every pair writes a disjoint range of the block arrays, so no locking is needed.
    inParallel(static_cast<int>(pictures.size()) * rows, [&](int begin, int end) {
        MacroblockPlanes planes;
        for (int pictureRow = begin; pictureRow < end; ++pictureRow) {
            // With 4 rows per picture, pair 9 is picture 2, row 1.
            const int picture = pictureRow / rows;
            const int row = pictureRow % rows;
            convertMacroblockRow(pictures[static_cast<std::size_t>(picture)], row, planes);
            roundToEightBits(planes);
            for (int column = 0; column < columns_; ++column) {
                const float* luma = planes.luma.data() + column * 16;
                const std::size_t chromaOffset = static_cast<std::size_t>(column) * 8;
                // Block order: the four luma quadrants (top-left, top-right, bottom-left,
                // bottom-right), then Cb, then Cr. The chroma planes advance 8 samples per
                // macroblock column against luma's 16.
                const float* sources[6] = {luma,
                                           luma + 8,
                                           luma + 8 * planes.lumaStride,
                                           luma + 8 * planes.lumaStride + 8,
                                           planes.blueDifference.data() + chromaOffset,
                                           planes.redDifference.data() + chromaOffset};
                const std::size_t first = static_cast<std::size_t>(picture * perPicture_ + row * columns_ + column) * 6;
                for (std::size_t index = 0; index < 6; ++index) {
                    SampleBlock transformed;
                    // In trellis mode the DCT goes into a local block, because only its scanned
                    // copy is kept. Otherwise it goes straight into blocks_.
                    SampleBlock& block = trellisStrength_ > 0 ? transformed : blocks_[first + index];
                    copyBlock(sources[index], index < 4 ? planes.lumaStride : planes.chromaStride, block);
                    fastForwardDct(block);
                    // The DC level and mean come from the transform before scanning. They are
                    // fixed here for every scale; chooseDcLevels may replace the level later.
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
        // Each planned start opens a slice that runs to the next start, the last one to the
        // picture's end. With starts {0,7,14} and 28 macroblocks per picture, the slices are
        // [0,7), [7,14) and [14,28), shifted by base.
        for (std::size_t slice = 0; slice < sliceStarts_.size(); ++slice) {
            Slice planned;
            planned.first = base + sliceStarts_[slice];
            planned.end = base + (slice + 1 < sliceStarts_.size() ? sliceStarts_[slice + 1] : perPicture_);
            for (int macroblock = planned.first; macroblock < planned.end; ++macroblock)
                sliceOf_[static_cast<std::size_t>(macroblock)] = static_cast<int>(slices_.size());
            // Needs dcLevels_ filled above, since the fixed bits include the DC codes.
            planned.fixedBits = fixedBitsOf(planned);
            slices_.push_back(planned);
        }
    }

    // Default slopes have luma 0, meaning trellisLambda of each scale.
    slopes_.resize(slices_.size());

    // One default picture header is written only to measure its length. That length times the
    // number of pictures is counted as the picture headers' bytes.
    std::vector<std::uint8_t> pictureHeader;
    BitWriter bits(pictureHeader);
    writePictureHeader(bits, PictureHeader{});
    bits.flush();
    fixedBytes_ = static_cast<std::int64_t>(sequenceOverheadBytes(settings, pictures.size()) +
                                            pictures.size() * pictureHeader.size());
}

BudgetModel::~BudgetModel() = default;

const IntraQuantiser& BudgetModel::quantiser(int scale)
{
    // Made on first use. A negative roundingOffset in the settings selects a per-scale offset.
    // This writes the slot without a lock, so callers that go on to work in parallel create the
    // quantisers beforehand.
    auto& slot = quantisers_[static_cast<std::size_t>(scale)];
    if (!slot)
        slot = std::make_unique<IntraQuantiser>(scale, settings_.roundingOffset < 0 ? roundingOffsetForScale(scale)
                                                                                    : settings_.roundingOffset);
    return *slot;
}

// With slopes luma 100, followScale set and scale 15, this gives 100 * (15/31)^2 ≈ 23.4. Without
// followScale it gives 100 at every scale. Luma at or below 0 falls back to trellisLambda.
float BudgetModel::trellisLambdaAt(int scale, int macroblock, std::size_t blockIndex) const
{
    const Slopes& slopes = slopes_[static_cast<std::size_t>(sliceOf_[static_cast<std::size_t>(macroblock)])];
    if (slopes.luma <= 0)
        return trellisLambda(scale, trellisStrength_);
    const double lambda = blockIndex < 4 ? slopes.luma : slopes.chroma;
    if (!slopes.followScale)
        return static_cast<float>(lambda);
    const double share = static_cast<double>(scale) / kMaxQuantiserScale;
    return static_cast<float>(lambda * share * share);
}

void BudgetModel::useOneTrellisLambda(float lumaLambda, float chromaLambda)
{
    // followScale stays false, so each lambda holds at every scale. A lambda of 0 gives luma 0,
    // which restores the per-scale default.
    useSliceSlopes(std::vector<Slopes>(slices_.size(), Slopes{lumaLambda, chromaLambda}));
}

void BudgetModel::useSliceSlopes(const std::vector<Slopes>& slopes)
{
    assert(slopes.size() == slices_.size());
    // The costs depend on the lambdas, so every memoised slot is cleared. This also undoes
    // dropEveryAcLevel.
    slopes_ = slopes;
    acDropped_ = false;
    std::fill(costs_.begin(), costs_.end(), ScaleCost{});
}

float BudgetModel::chromaErrorWeight(int macroblock) const
{
    const Slopes& slopes = slopes_[static_cast<std::size_t>(sliceOf_[static_cast<std::size_t>(macroblock)])];
    // Slopes of luma 40 and chroma 20 make a chroma block's squared error count twice. With
    // default slopes the weight is 1.
    return slopes.luma > 0 ? static_cast<float>(slopes.luma) / static_cast<float>(slopes.chroma) : 1.0f;
}

void BudgetModel::dropEveryAcLevel()
{
    acDropped_ = true;
    // Cleared because the cached costs were worked out with the AC levels kept.
    std::fill(costs_.begin(), costs_.end(), ScaleCost{});
}

float BudgetModel::acEnergy(std::size_t block) const
{
    // Trellis mode reads a precomputed error from the scanned block. Otherwise the sum runs over
    // the orthonormal coefficients 1..63, leaving out the DC at index 0.
    if (trellisStrength_ > 0)
        return scanned_[block].zeroedError[63];
    float energy = 0;
    for (int index = 1; index < 64; ++index) {
        const float coefficient = orthonormalCoefficient(blocks_[block], index);
        energy += coefficient * coefficient;
    }
    return energy;
}

// Fills the levels in one of three ways: all zero when AC is dropped, the trellis, or the plain
// quantiser.
void BudgetModel::quantise(int macroblock, int scale, std::array<QuantisedBlock, 6>& blocks)
{
    if (acDropped_) {
        for (QuantisedBlock& block : blocks)
            block = QuantisedBlock{};
    } else if (trellisStrength_ > 0) {
        for (std::size_t index = 0; index < 6; ++index)
            trellisQuantise(scanned_[static_cast<std::size_t>(macroblock) * 6 + index], scale,
                            trellisLambdaAt(scale, macroblock, index), &blocks[index]);
    } else {
        const IntraQuantiser& chosen = quantiser(scale);
        for (std::size_t index = 0; index < 6; ++index)
            chosen.quantise(blocks_[static_cast<std::size_t>(macroblock) * 6 + index], blocks[index]);
    }
    // The DC levels are always overwritten from dcLevels_, keeping them independent of the scale
    // and of whatever the quantisers set.
    for (std::size_t index = 0; index < 6; ++index)
        blocks[index].dcLevel = dcLevels_[static_cast<std::size_t>(macroblock) * 6 + index];
}

void BudgetModel::workOut(int lowScale, int highScale, const std::function<bool(int, int)>& wanted)
{
    if (trellisStrength_ <= 0)
        for (int scale = lowScale; scale <= highScale; ++scale)
            quantiser(scale);  // made here, not by several threads at once
    // Each thread owns a range of macroblocks, and cost() writes only that macroblock's slots, so
    // the threads never share a slot.
    inParallel(macroblockCount(), [&](int begin, int end) {
        for (int macroblock = begin; macroblock < end; ++macroblock)
            for (int scale = lowScale; scale <= highScale; ++scale)
                if (wanted(macroblock, scale))
                    cost(macroblock, scale);
    });
}

// Memoised per (macroblock, scale), so scale must be 0..31. Bits count the AC codes and
// end_of_block only; DC codes sit in the slice's fixed bits and type bits are added by the
// callers.
const ScaleCost& BudgetModel::cost(int macroblock, int scale)
{
    ScaleCost& slot = costs_[static_cast<std::size_t>(macroblock) * 32 + static_cast<std::size_t>(scale)];
    if (slot.known)
        return slot;
    slot.known = true;
    slot.allowed = true;
    if (acDropped_) {
        for (std::size_t index = 0; index < 6; ++index) {
            // With AC dropped, each block costs just its end_of_block code, and its error is its
            // whole AC energy.
            slot.bits += kEndOfBlockCode.length;
            const float energy = acEnergy(static_cast<std::size_t>(macroblock) * 6 + index);
            slot.distortion += index < 4 ? energy : energy * chromaErrorWeight(macroblock);
        }
        return slot;
    }
    if (trellisStrength_ > 0) {
        for (std::size_t index = 0; index < 6; ++index) {
            // Passing nullptr asks the trellis for the outcome only, with no levels stored.
            const TrellisOutcome outcome = trellisQuantise(scanned_[static_cast<std::size_t>(macroblock) * 6 + index],
                                                           scale, trellisLambdaAt(scale, macroblock, index), nullptr);
            // A single level beyond kMaxAcLevel in any of the six blocks bars this scale for the
            // macroblock.
            slot.allowed = slot.allowed && outcome.largestMagnitude <= kMaxAcLevel;
            slot.bits += outcome.bits;
            slot.distortion += index < 4 ? outcome.distortion : outcome.distortion * chromaErrorWeight(macroblock);
        }
        return slot;
    }
    std::array<QuantisedBlock, 6> blocks;
    quantise(macroblock, scale, blocks);
    for (std::size_t index = 0; index < 6; ++index) {
        slot.allowed = slot.allowed && blocks[index].largestMagnitude <= kMaxAcLevel;
        // The plain path adds chroma error unweighted.
        slot.bits += acBits(blocks[index]);
        slot.distortion +=
            acDistortion(blocks_[static_cast<std::size_t>(macroblock) * 6 + index], blocks[index], scale);
    }
    return slot;
}

int BudgetModel::typeBits(const ScaleMap& scales, int macroblock) const
{
    // A slice's first macroblock takes the short type, because the slice header carries its scale.
    // Any other takes it only when its scale matches the previous macroblock's. For example,
    // scales 5,5,8 cost the short type, the short type, then kIntraTypeWithScaleBits.
    const Slice& slice = slices_[static_cast<std::size_t>(sliceOf_[static_cast<std::size_t>(macroblock)])];
    // The slice header carries its first macroblock's scale.
    if (macroblock == slice.first)
        return kIntraTypeBits;
    return scales[static_cast<std::size_t>(macroblock)] == scales[static_cast<std::size_t>(macroblock) - 1]
               ? kIntraTypeBits
               : kIntraTypeWithScaleBits;
}

// The slice's bits before byte rounding: its fixed bits, plus each macroblock's AC bits and type
// bits. This may compute costs not yet known.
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
    // Each slice is turned into bytes on its own, so its padding is counted separately.
    for (const Slice& slice : slices_)
        bytes += bytesOfBits(sliceBits(scales, slice));
    return bytes;
}

std::int64_t BudgetModel::estimatedUniformBytes(int scale, int stride)
{
    std::int64_t bits = 0;
    for (const Slice& slice : slices_)
        bits += slice.fixedBits;
    // Samples every stride-th macroblock, moving to coarser scales until its levels fit, and
    // stopping at 31 even if they still do not. Each sample stands for `stride` macroblocks,
    // adding one type bit apiece. With stride 4, macroblocks 0, 4, 8, … are each counted four
    // times.
    for (int macroblock = 0; macroblock < macroblockCount(); macroblock += stride) {
        int chosen = scale;
        while (chosen < 31 && !cost(macroblock, chosen).allowed)
            ++chosen;
        bits += static_cast<std::int64_t>(cost(macroblock, chosen).bits + 1) * stride;
    }
    // The bits are rounded to bytes once for the whole stream, unlike streamBytes, which rounds
    // per slice.
    return fixedBytes_ + bytesOfBits(bits);
}

// Starts from the same total streamBytes computes, keeping each slice's bit count so later changes
// touch only one slice.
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

// The bits that move with this macroblock's scale: its own AC and type bits. The next macroblock's
// type bits count too when it lies in the same slice, because they depend on whether the scale
// changes there.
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

// Tries the scale in place, then restores it. Only the macroblock's slice is rounded again: a
// slice of 1000 bits whose local bits go from 100 to 80 is re-rounded at 980.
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

// Keeps bytes_ equal to streamBytes(scales()) by swapping out the old rounding of this one slice
// for the new.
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

void BudgetModel::decodeLuma(int macroblock, int scale, const std::array<QuantisedBlock, 6>& blocks,
                             std::vector<std::vector<std::uint8_t>>& planes) const
{
    // Picks the plane by picture, then positions each luma block in it. With 7 columns, address 9
    // and block 3, the block sits at left 40, top 24.
    std::vector<std::uint8_t>& plane = planes[static_cast<std::size_t>(macroblock / perPicture_)];
    const int address = macroblock % perPicture_;
    for (int index = 0; index < 4; ++index) {
        const QuantisedBlock& block = blocks[static_cast<std::size_t>(index)];
        // A block of DC alone is flat: no transform needed.
        std::array<std::uint8_t, 64> samples;
        // Without AC levels every sample is the DC level, clamped to 0..255.
        if (block.lastNonZero == 0)
            samples.fill(static_cast<std::uint8_t>(std::clamp(block.dcLevel, 0, 255)));
        else
            samples = reconstructIntraBlock(block, scale);
        const int left = address % columns_ * 16 + index % 2 * 8;
        const int top = address / columns_ * 16 + index / 2 * 8;
        // Samples past the picture's right or bottom edge, in a partial macroblock, are skipped.
        for (int row = 0; row < 8 && top + row < height_; ++row)
            for (int column = 0; column < 8 && left + column < width_; ++column)
                plane[static_cast<std::size_t>(top + row) * width_ + left + column] =
                    samples[static_cast<std::size_t>(row * 8 + column)];
    }
}

std::vector<std::uint8_t> BudgetModel::write(const ScaleMap& scales,
                                             std::vector<std::vector<std::uint8_t>>* decodedLuma)
{
    // The levels of every macroblock first, on all cores (each macroblock's
    // decoded samples too, when asked: a macroblock writes its own only);
    // the bits are then written in order.
    const std::size_t pictureCount = dcLevels_.size() / 6 / static_cast<std::size_t>(perPicture_);
    if (decodedLuma != nullptr)
        decodedLuma->assign(pictureCount, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_));
    std::vector<std::array<QuantisedBlock, 6>> levels(static_cast<std::size_t>(macroblockCount()));
    // Creates every quantiser the map uses before the parallel loop, since quantiser() creates
    // them without a lock.
    if (trellisStrength_ <= 0)
        for (const std::uint8_t scale : scales)
            quantiser(scale);  // made here, not by several threads at once
    // Quantising and decoding run in parallel, each macroblock writing only its own levels and
    // samples. The bits are then written one picture at a time in order.
    inParallel(macroblockCount(), [&](int begin, int end) {
        for (int macroblock = begin; macroblock < end; ++macroblock) {
            const int scale = scales[static_cast<std::size_t>(macroblock)];
            quantise(macroblock, scale, levels[static_cast<std::size_t>(macroblock)]);
            if (decodedLuma != nullptr)
                decodeLuma(macroblock, scale, levels[static_cast<std::size_t>(macroblock)], *decodedLuma);
        }
    });

    std::vector<std::vector<std::uint8_t>> coded(pictureCount);
    for (std::size_t picture = 0; picture < pictureCount; ++picture) {
        StoredBlockCoder coder(scales, static_cast<int>(picture) * perPicture_,
                               [&levels](int macroblock, int, std::array<QuantisedBlock, 6>& blocks) {
                                   blocks = levels[static_cast<std::size_t>(macroblock)];
                               });
        PictureHeader header;
        // The temporal reference restarts at 0 every picturesPerGroup pictures.
        header.temporalReference = static_cast<int>(picture % static_cast<std::size_t>(settings_.picturesPerGroup));
        writeIntraPicture(header, columns_, perPicture_, sliceStarts_, coder, coded[picture]);
    }
    return assembleSequence(settings_, width_, height_, coded);
}

}  // namespace lumvo::codec
