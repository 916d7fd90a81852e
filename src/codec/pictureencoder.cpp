// Walks the macroblocks slice by slice: copy the six 8 x 8 blocks out of the
// planes, transform, quantise and write them. DC prediction restarts at
// every slice, as the standard requires.
#include "codec/pictureencoder.h"

#include "codec/colourconversion.h"
#include "codec/dct.h"
#include "codec/intraquantiser.h"
#include "codec/mpeg1tables.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>

namespace lumvo::codec {
namespace {

void copyBlock(const float* topLeft, int stride, SampleBlock& block)
{
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            block[static_cast<std::size_t>(row * 8 + column)] = topLeft[row * stride + column];
}

// The largest AC magnitude of a macroblock before clamping.
int largestMagnitude(const std::array<QuantisedBlock, 6>& blocks)
{
    int largest = 0;
    for (const QuantisedBlock& block : blocks)
        largest = std::max(largest, block.largestMagnitude);
    return largest;
}

// `planes` holds the macroblock's row only.
void quantiseMacroblock(const MacroblockPlanes& planes, int column, const IntraQuantiser& quantiser,
                        std::array<QuantisedBlock, 6>& blocks)
{
    const float* luma = planes.luma.data() + column * 16;
    const std::size_t chromaOffset = static_cast<std::size_t>(column) * 8;
    const float* sources[6] = {
        luma,
        luma + 8,
        luma + 8 * planes.lumaStride,
        luma + 8 * planes.lumaStride + 8,
        planes.blueDifference.data() + chromaOffset,
        planes.redDifference.data() + chromaOffset,
    };
    SampleBlock samples;
    for (std::size_t index = 0; index < 6; ++index) {
        copyBlock(sources[index], index < 4 ? planes.lumaStride : planes.chromaStride, samples);
        fastForwardDct(samples);
        quantiser.quantise(samples, blocks[index]);
    }
}

// One quantiser per scale, made when first needed.
class QuantiserSet {
public:
    explicit QuantiserSet(float roundingOffset)
        : roundingOffset_(roundingOffset)
    {}
    const IntraQuantiser& forScale(int scale)
    {
        auto& slot = quantisers_[static_cast<std::size_t>(scale)];
        if (!slot)
            slot = std::make_unique<IntraQuantiser>(scale, roundingOffset_ < 0 ? roundingOffsetForScale(scale)
                                                                               : roundingOffset_);
        return *slot;
    }

private:
    float roundingOffset_;
    std::array<std::unique_ptr<IntraQuantiser>, 32> quantisers_;
};

}  // namespace

void encodeIntraPicture(const RgbPicture& picture, const IntraPictureSettings& settings,
                        std::vector<std::uint8_t>& output)
{
    assert(!settings.sliceStarts.empty() && settings.sliceStarts.front() == 0);
    const int columns = (picture.width + 15) / 16;
    const int total = columns * ((picture.height + 15) / 16);
    MacroblockPlanes planes;
    int convertedRow = -1;
    QuantiserSet quantisers(settings.roundingOffset);

    BitWriter bits(output);
    writePictureHeader(bits, settings.header);

    std::array<QuantisedBlock, 6> blocks;
    for (std::size_t slice = 0; slice < settings.sliceStarts.size(); ++slice) {
        const int first = settings.sliceStarts[slice];
        const int end = slice + 1 < settings.sliceStarts.size() ? settings.sliceStarts[slice + 1] : total;
        writeSliceHeader(bits, SliceHeader{first / columns + 1, settings.quantiserScale});
        DcPredictors predictors;
        int currentScale = settings.quantiserScale;
        for (int address = first; address < end; ++address) {
            const int column = address % columns;
            const int row = address / columns;
            if (row != convertedRow) {
                convertMacroblockRow(picture, row, planes);
                convertedRow = row;
            }
            int scale = settings.quantiserScale;
            quantiseMacroblock(planes, column, quantisers.forScale(scale), blocks);
            // AC levels beyond 255 cannot be sent; rather than clip them (a
            // visible error on hard edges at low scales), this macroblock
            // alone gets the smallest scale at which they fit.
            for (int largest = largestMagnitude(blocks); largest > maxAcLevel && scale < 31;
                 largest = largestMagnitude(blocks)) {
                scale = std::min(31, std::max(scale + 1, (scale * largest + maxAcLevel - 1) / maxAcLevel));
                quantiseMacroblock(planes, column, quantisers.forScale(scale), blocks);
            }
            // The first increment counts from the column before the row's first
            // macroblock; later ones step by one.
            writeIntraMacroblock(bits, address == first ? column + 1 : 1, scale != currentScale ? scale : 0, blocks,
                                 predictors);
            currentScale = scale;
        }
        bits.alignWithZeros();  // next_start_code
    }
    bits.flush();
}

}  // namespace lumvo::codec
