// Field writes follow the order of the standard's syntax tables; the
// trailing comment on each is the standard's name for the field.
#include "codec/syntaxwriter.h"

#include "codec/mpeg1tables.h"
#include "codec/startcodes.h"

#include <cassert>
#include <cstdlib>

namespace lumvo::codec {

void writeSequenceHeader(BitWriter& bits, const SequenceHeader& header)
{
    // The bounds match the field widths written below (12 bits for each size, 10 for the buffer
    // size), and a size of zero is kept out.
    assert(header.horizontalSize >= 1 && header.horizontalSize <= 4095);
    assert(header.verticalSize >= 1 && header.verticalSize <= 4095);
    assert(header.vbvBufferSize >= 0 && header.vbvBufferSize <= 1023);
    bits.putStartCode(kSequenceHeaderCode);                           // sequence_header_code
    bits.put(static_cast<std::uint32_t>(header.horizontalSize), 12);  // horizontal_size
    bits.put(static_cast<std::uint32_t>(header.verticalSize), 12);    // vertical_size
    bits.put(static_cast<std::uint32_t>(header.pelAspectRatio), 4);   // pel_aspect_ratio
    bits.put(static_cast<std::uint32_t>(header.pictureRate), 4);      // picture_rate
    bits.put(header.bitRate, 18);                                     // bit_rate
    bits.put(1, 1);                                                   // marker_bit
    bits.put(static_cast<std::uint32_t>(header.vbvBufferSize), 10);   // vbv_buffer_size
    bits.putFlag(header.constrainedParametersFlag);                   // constrained_parameter_flag
    // Neither quantiser matrix is loaded, so a decoder uses the default intra matrix, the one the
    // trellis quantiser reconstructs with.
    bits.putFlag(false);                                              // load_intra_quantizer_matrix
    bits.putFlag(false);                                              // load_non_intra_quantizer_matrix
    // Zero bits pad to the next byte boundary, so whatever start code comes next begins on a whole
    // byte.
    bits.alignWithZeros();                                            // next_start_code
}

// The bytes go out unchanged, so a 00 00 01 among them would be taken by findStartCode for a start
// code.
void writeUserData(BitWriter& bits, const std::vector<std::uint8_t>& userData)
{
    bits.putStartCode(kUserDataStartCode);  // user_data_start_code
    for (std::uint8_t byte : userData)
        bits.put(byte, 8);  // user_data
}

void writeGroupOfPicturesHeader(BitWriter& bits, const GroupOfPicturesHeader& header)
{
    const TimeCode& time = header.timeCode;
    bits.putStartCode(kGroupStartCode);                      // group_start_code
    bits.putFlag(time.dropFrameFlag);                        // time_code: drop_frame_flag
    bits.put(static_cast<std::uint32_t>(time.hours), 5);     // time_code: time_code_hours
    bits.put(static_cast<std::uint32_t>(time.minutes), 6);   // time_code: time_code_minutes
    // The marker bit sits between minutes and seconds.
    bits.put(1, 1);                                          // time_code: marker_bit
    bits.put(static_cast<std::uint32_t>(time.seconds), 6);   // time_code: time_code_seconds
    bits.put(static_cast<std::uint32_t>(time.pictures), 6);  // time_code: time_code_pictures
    bits.putFlag(header.closedGop);                          // closed_gop
    bits.putFlag(header.brokenLink);                         // broken_link
    bits.alignWithZeros();                                   // next_start_code
}

void writePictureHeader(BitWriter& bits, const PictureHeader& header)
{
    constexpr std::uint32_t intraCoded = 1;
    bits.putStartCode(kPictureStartCode);                                        // picture_start_code
    // Only the low 10 bits are kept, so a temporal reference of 1025 is sent as 1.
    bits.put(static_cast<std::uint32_t>(header.temporalReference & 0x3FF), 10);  // temporal_reference
    // Coding type 1 marks an I-picture, so no motion vector fields follow before the extra bit.
    bits.put(intraCoded, 3);                                                     // picture_coding_type
    bits.put(static_cast<std::uint32_t>(header.vbvDelay), 16);                   // vbv_delay
    bits.putFlag(false);                                                         // extra_bit_picture
    bits.alignWithZeros();                                                       // next_start_code
}

void writeSliceHeader(BitWriter& bits, const SliceHeader& header)
{
    assert(header.sliceVerticalPosition >= 1 && header.sliceVerticalPosition <= kLastSliceStartCode);
    assert(header.quantiserScale >= 1 && header.quantiserScale <= 31);
    // The slice start code's value byte is the vertical position itself, which is why it must lie
    // in 1..kLastSliceStartCode.
    bits.putStartCode(static_cast<std::uint8_t>(header.sliceVerticalPosition));  // slice_start_code
    bits.put(static_cast<std::uint32_t>(header.quantiserScale), 5);              // quantizer_scale
    bits.putFlag(false);                                                         // extra_bit_slice
}

void writeMacroblockAddressIncrement(BitWriter& bits, int increment)
{
    assert(increment >= 1);
    // Each escape adds 33. For an increment of 70, two escapes leave 4, which is then sent with
    // table entry 3.
    while (increment > 33) {
        bits.put(kMacroblockEscapeCode.code, kMacroblockEscapeCode.length);  // macroblock_escape
        increment -= 33;
    }
    const VlcCode& code = kMacroblockAddressIncrementCodes[static_cast<std::size_t>(increment - 1)];
    bits.put(code.code, code.length);  // macroblock_address_increment
}

void writeDcDifferential(BitWriter& bits, int difference, bool luminance)
{
    assert(difference >= -255 && difference <= 255);
    int size = 0;
    // size is the bit count of the magnitude. For -5 the magnitude is 5, so size is 3; -6 is sent
    // in 3 bits as 010. A difference within ±255 keeps size at 8 or less, inside the size tables.
    for (int magnitude = std::abs(difference); magnitude != 0; magnitude >>= 1)
        ++size;
    const VlcCode& sizeCode = luminance ? kDcSizeLuminanceCodes[static_cast<std::size_t>(size)]
                                        : kDcSizeChrominanceCodes[static_cast<std::size_t>(size)];
    bits.put(sizeCode.code, sizeCode.length);  // dct_dc_size_luminance / dct_dc_size_chrominance
    if (size == 0)
        return;
    // Negative differences are sent as difference - 1 in `size` bits, so
    // their leading bit is 0.
    bits.putSigned(difference > 0 ? difference : difference - 1, size);  // dct_dc_differential
}

void writeRunLevel(BitWriter& bits, int run, int level)
{
    assert(run >= 0 && run <= 62);
    assert(level != 0 && level >= -255 && level <= 255);
    const int magnitude = std::abs(level);
    const std::uint32_t signBit = level < 0 ? 1u : 0u;
    // Table entries hold the code without its sign, so the sign bit is shifted in last and the
    // length grows by one. An entry of length zero marks a pair the table lacks, and that pair
    // falls through to the escape.
    if (run <= kMaxTabledRun && magnitude <= kMaxTabledLevel) {
        const VlcCode& code = kRunLevelLookup[static_cast<std::size_t>(run)][static_cast<std::size_t>(magnitude)];
        if (code.length != 0) {
            bits.put((static_cast<std::uint32_t>(code.code) << 1) | signBit, code.length + 1);  // dct_coeff_next
            return;
        }
    }
    bits.put(kEscapeCode.code, kEscapeCode.length);  // dct_coeff_next: escape
    bits.put(static_cast<std::uint32_t>(run), 6);    // run
    // The 8-bit form stops at ±127 because 0x00 and 0x80 in that byte introduce the 16-bit form.
    // For -200, the bytes 0x80 and 0x38 (the low 8 bits of -200) are sent.
    if (level >= -127 && level <= 127) {
        bits.putSigned(level, 8);  // level (8-bit form)
    } else if (level > 0) {
        bits.put(0x00, 8);  // level (16-bit form, positive)
        bits.put(static_cast<std::uint32_t>(level), 8);
    } else {
        bits.put(0x80, 8);  // level (16-bit form, negative)
        bits.putSigned(level, 8);
    }
}

void writeIntraBlock(BitWriter& bits, const QuantisedBlock& block, bool luminance, int& dcPredictor)
{
    // The difference is taken against the last DC level of the same component, and the predictor
    // then moves to this block's level, so blocks must be written in stream order.
    writeDcDifferential(bits, block.dcLevel - dcPredictor, luminance);
    dcPredictor = block.dcLevel;

    int run = 0;
    // Only positions up to lastNonZero are visited. Zeros lengthen the run until a nonzero level
    // writes it and resets it, and trailing zeros are left to end_of_block.
    for (int position = 1; position <= block.lastNonZero; ++position) {
        const int level = block.levels[static_cast<std::size_t>(position)];
        if (level == 0) {
            ++run;
            continue;
        }
        writeRunLevel(bits, run, level);
        run = 0;
    }
    // end_of_block is written even when the block has no AC level.
    bits.put(kEndOfBlockCode.code, kEndOfBlockCode.length);  // end_of_block
}

void writeIntraMacroblock(BitWriter& bits, int macroblockAddressIncrement, int newQuantiserScale,
                          const std::array<QuantisedBlock, 6>& blocks, DcPredictors& predictors)
{
    assert(newQuantiserScale >= 0 && newQuantiserScale <= 31);
    writeMacroblockAddressIncrement(bits, macroblockAddressIncrement);
    // A scale of 0 selects the one-bit type code; any other scale takes the two-bit code 01
    // followed by the 5-bit scale.
    if (newQuantiserScale == 0) {
        bits.put(1, 1);  // macroblock_type: intra
    } else {
        bits.put(1, 2);                                              // macroblock_type: intra with quantiser
        bits.put(static_cast<std::uint32_t>(newQuantiserScale), 5);  // quantizer_scale
    }
    // The four luminance blocks share one predictor, so each is predicted from the luminance block
    // before it, while Cb and Cr each carry their own.
    for (int index = 0; index < 4; ++index)
        writeIntraBlock(bits, blocks[static_cast<std::size_t>(index)], true, predictors.luminance);
    writeIntraBlock(bits, blocks[4], false, predictors.blueDifference);
    writeIntraBlock(bits, blocks[5], false, predictors.redDifference);
}

void writeSequenceEnd(BitWriter& bits)
{
    bits.putStartCode(kSequenceEndCode);  // sequence_end_code
}

}  // namespace lumvo::codec
