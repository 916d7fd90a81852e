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

// The plain coder: converts the picture a macroblock row at a time and
// quantises every macroblock at the one scale.
class UniformScaleCoder : public MacroblockCoder {
public:
    UniformScaleCoder(const RgbPicture& picture, const IntraPictureSettings& settings)
        : picture_(picture)
        , columns_((picture.width + 15) / 16)
        , scale_(settings.quantiserScale)
        , quantisers_(settings.roundingOffset)
    {}

    int sliceScale(int) override { return scale_; }

    int code(int address, std::array<QuantisedBlock, 6>& blocks) override
    {
        const int column = address % columns_;
        const int row = address / columns_;
        if (row != convertedRow_) {
            convertMacroblockRow(picture_, row, planes_);
            convertedRow_ = row;
        }
        int scale = scale_;
        quantiseMacroblock(planes_, column, quantisers_.forScale(scale), blocks);
        // AC levels beyond 255 cannot be sent; rather than clip them (a
        // visible error on hard edges at low scales), this macroblock
        // alone gets the smallest scale at which they fit.
        for (int largest = largestMagnitude(blocks); largest > kMaxAcLevel && scale < 31;
             largest = largestMagnitude(blocks)) {
            scale = std::min(31, std::max(scale + 1, (scale * largest + kMaxAcLevel - 1) / kMaxAcLevel));
            quantiseMacroblock(planes_, column, quantisers_.forScale(scale), blocks);
        }
        return scale;
    }

private:
    const RgbPicture& picture_;
    int columns_;
    int scale_;
    QuantiserSet quantisers_;
    MacroblockPlanes planes_;
    int convertedRow_ = -1;
};

}  // namespace

void writeIntraPicture(const PictureHeader& header, int macroblockColumns, int macroblockCount,
                       const std::vector<int>& sliceStarts, MacroblockCoder& coder, std::vector<std::uint8_t>& output)
{
    assert(!sliceStarts.empty() && sliceStarts.front() == 0);
    BitWriter bits(output);
    writePictureHeader(bits, header);

    std::array<QuantisedBlock, 6> blocks;
    for (std::size_t slice = 0; slice < sliceStarts.size(); ++slice) {
        const int first = sliceStarts[slice];
        const int end = slice + 1 < sliceStarts.size() ? sliceStarts[slice + 1] : macroblockCount;
        int currentScale = coder.sliceScale(first);
        writeSliceHeader(bits, SliceHeader{first / macroblockColumns + 1, currentScale});
        DcPredictors predictors;
        for (int address = first; address < end; ++address) {
            const int scale = coder.code(address, blocks);
            // The first increment counts from the column before the slice's
            // first macroblock in its row; later ones step by one.
            writeIntraMacroblock(bits, address == first ? address % macroblockColumns + 1 : 1,
                                 scale != currentScale ? scale : 0, blocks, predictors);
            currentScale = scale;
        }
        bits.alignWithZeros();  // next_start_code
    }
    bits.flush();
}

void encodeIntraPicture(const RgbPicture& picture, const IntraPictureSettings& settings,
                        std::vector<std::uint8_t>& output)
{
    const int columns = (picture.width + 15) / 16;
    const int total = columns * ((picture.height + 15) / 16);
    UniformScaleCoder coder(picture, settings);
    writeIntraPicture(settings.header, columns, total, settings.sliceStarts, coder, output);
}

}  // namespace lumvo::codec
