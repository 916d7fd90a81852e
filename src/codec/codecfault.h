// Every way the codec can refuse its input, as a value. The library never
// prints; a tool turns a CodecError into its one line with message(), whose
// words other programs read back and so must not change.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace lumvo::codec {

enum class CodecFault {
    None,
    // Encoder settings out of their ranges.
    QuantiserScaleOutOfRange,   // not 1..31
    SlicesPerPictureBelowOne,   //
    PicturesPerGroupBelowOne,   //
    AspectRatioCodeOutOfRange,  // not 1..14
    PictureRateCodeOutOfRange,  // not 1..8
    BitRateOutOfRange,          // not 1..262143
    VbvBufferSizeOutOfRange,    // not 0..1023
    SlicesPerRowBelowOne,       // negative
    UserDataHasStartCode,       // 23 zero bits and a one inside the user data
    // The pictures handed to the encoder.
    NoPictures,
    PictureSizeOutOfRange,     // a side outside 1..4095
    PictureSizesDiffer,        // not all pictures of the sequence are of one size
    PictureDataWrongLength,    // rgb does not hold width x height x 3 bytes
    SlicesPerRowAboveColumns,  // figures: the macroblock columns, the width
    // An exact-budget request.
    TargetBelowOne,
    MinimumScaleOutOfRange,   // not 1..31
    SofteningWithoutTrellis,  // softenToFit with trellisStrength 0
    TargetUnmet,              // figures: target, the coarsest plain stream's length
    TargetBelowFloor,         // softening: figures target, the floor's length, the unsoftened length
    LengthModelOff,           // internal: the model's length is not the written stream's
    // A PPM picture.
    PpmNotBinary,        // no P6 magic
    PpmHeaderMalformed,  // a header number missing, absurd or cut off
    PpmMaxvalNot255,     // figures: the maxval
    PpmSizeOutOfRange,   // figures: width, height
    PpmPixelsTruncated,  // fewer pixel bytes than the header announces
    PpmUnreadable,       // detail: the file's fault in words (fileio::describeFault)
    // A parameter file; detail is the keyword or value the message quotes.
    InputConvertNotStar,    // INPUT_CONVERT other than *
    ValueMissing,           // detail: the keyword
    PatternNotIntraOnly,    // detail: the pattern, which holds P or B
    PatternMalformed,       // detail: the pattern, which holds other letters
    FileFormatNotPpm,       // detail: the BASE_FILE_FORMAT value
    NumberOutOfRange,       // detail: "KEYWORD value"; figures: lowest, highest
    CountBelowOne,          // detail: "KEYWORD value" of GOP_SIZE or SLICES_PER_FRAME
    FrameRateUnknown,       // detail: the FRAME_RATE value
    AspectRatioUnknown,     // detail: the ASPECT_RATIO value
    YuvSizeMalformed,       // detail: the YUV_SIZE value
    UnknownKeyword,         // detail: the keyword
    InputNotAlone,          // INPUT with something after it on its line
    InputListUnclosed,      // INPUT without END_INPUT
    OutputMissing,          // no OUTPUT line
    QuantiserScaleMissing,  // no IQSCALE line
    InputsMissing,          // no file between INPUT and END_INPUT
};

struct CodecError {
    CodecFault fault = CodecFault::None;
    std::string detail;                 // the words the message quotes, if any
    std::vector<std::int64_t> figures;  // the numbers the message names, in its order

    explicit operator bool() const { return fault != CodecFault::None; }
    // The fault in English, e.g. "PPM maxval is 15, only 255 is supported";
    // empty for None.
    std::string message() const;
};

// The enumerator's name, e.g. "PpmMaxvalNot255", for logs and test output.
const char* faultName(CodecFault fault);
std::ostream& operator<<(std::ostream& stream, CodecFault fault);

}  // namespace lumvo::codec
