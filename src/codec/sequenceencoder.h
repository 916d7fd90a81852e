// Encodes RGB pictures into one MPEG-1 video sequence of I-pictures: from
// the sequence header code to the sequence end code, nothing around it.
#pragma once

#include "codec/codecfault.h"
#include "codec/picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvo::codec {

struct EncoderSettings {
    int quantiserScale = 8;              // IQSCALE, 1..31
    int slicesPerPicture = 1;            // SLICES_PER_FRAME, at least 1
    int picturesPerGroup = 1;            // GOP_SIZE, at least 1
    int pelAspectRatio = 1;              // pel_aspect_ratio code 1..14
    int pictureRate = 5;                 // picture_rate code 1..8 (5 = 30 pictures/s)
    std::vector<std::uint8_t> userData;  // sent after the sequence header when not empty
    // Header values copied from another stream; unset ones are chosen here
    // (bit_rate variable, the buffer from the largest picture, the
    // constrained flag from the standard's bounds).
    std::optional<std::uint32_t> bitRate;  // 1..262143 (0x3FFFF = variable)
    std::optional<int> vbvBufferSize;      // 0..1023
    std::optional<bool> constrainedParameters;
    int slicesPerRow = 0;      // 1..macroblock columns; 0 leaves slicesPerPicture in charge
    bool groupHeaders = true;  // a group_of_pictures header every picturesPerGroup pictures
    // Added to a level's magnitude before truncation; negative chooses
    // roundingOffsetForScale (tuned with bench/encoder/compare.sh).
    float roundingOffset = -1.0f;
};

inline constexpr int kMaxPictureSide = 4095;

struct EncodedSequence {
    std::vector<std::uint8_t> stream;  // empty when error is set
    CodecError error;                  // what was wrong with the settings or pictures
};

// Checks everything first ("decide"), then writes; a refused input gives an
// error and no stream.
EncodedSequence encodeSequence(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures);

// The first macroblock address of every slice: `requested` slices of as
// equal a number of macroblock rows as possible, at most one per row. Slices
// can only start in the first 175 rows; later ones merge into the one before.
std::vector<int> planSliceStarts(int macroblockColumns, int macroblockRows, int requested);

// `perRow` slices in every macroblock row, of as equal a width as possible;
// rows past the 175th start none, so the last slice runs on over them.
std::vector<int> planSliceStartsPerRow(int macroblockColumns, int macroblockRows, int perRow);

// The slice starts the settings ask for, for a picture of that size.
std::vector<int> sliceStartsFor(const EncoderSettings& settings, int width, int height);

// Checks the settings and pictures as encodeSequence does; None when fine.
CodecError checkSequence(const EncoderSettings& settings, const std::vector<RgbPicture>& pictures);

// Writes the sequence around pictures already coded by encodeIntraPicture
// (or its exact-budget sibling): headers, user data, groups, end code.
std::vector<std::uint8_t> assembleSequence(const EncoderSettings& settings, int width, int height,
                                           const std::vector<std::vector<std::uint8_t>>& codedPictures);

// The bytes assembleSequence adds around the pictures.
std::size_t sequenceOverheadBytes(const EncoderSettings& settings, std::size_t pictureCount);

}  // namespace lumvo::codec
