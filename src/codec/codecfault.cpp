// The codec's messages, kept as one table: Lumvo.dll prints them, and the
// programs that run it read some of them back word for word.
#include "codec/codecfault.h"

#include <ostream>

namespace lumvo::codec {

// Builds the text by switching on fault. Fixed faults return a constant string, and the others
// splice in detail or figures at the places their words name. Adding an enumerator needs a case
// here as well as one in faultName.
std::string CodecError::message() const
{
    // Turns figures[index] into decimal text, or "0" when the error carries fewer figures than the
    // message asks for. So TargetUnmet with figures {500} still reads "no stream of at most 500
    // bytes: smallest 0 bytes" and does not index past the vector.
    const auto figure = [this](std::size_t index) {
        return std::to_string(index < figures.size() ? figures[index] : 0);
    };
    switch (fault) {
    // An empty text for None matches operator bool being false, so a caller can print message()
    // only when the error is set.
    case CodecFault::None:
        return {};
    case CodecFault::QuantiserScaleOutOfRange:
        return "quantiser scale must be from 1 to 31";
    case CodecFault::SlicesPerPictureBelowOne:
        return "slices per picture must be at least 1";
    case CodecFault::PicturesPerGroupBelowOne:
        return "pictures per group must be at least 1";
    case CodecFault::AspectRatioCodeOutOfRange:
        return "aspect ratio code must be from 1 to 14";
    case CodecFault::PictureRateCodeOutOfRange:
        return "picture rate code must be from 1 to 8";
    case CodecFault::BitRateOutOfRange:
        return "bit rate must be from 1 to 262143";
    case CodecFault::VbvBufferSizeOutOfRange:
        return "VBV buffer size must be from 0 to 1023";
    case CodecFault::SlicesPerRowBelowOne:
        return "slices per row must be at least 1";
    case CodecFault::UserDataHasStartCode:
        return "user data contains a start code (00 00 01)";
    case CodecFault::NoPictures:
        return "no pictures to encode";
    case CodecFault::PictureSizeOutOfRange:
        return "picture size must be from 1 x 1 to 4095 x 4095";
    case CodecFault::PictureSizesDiffer:
        return "all pictures of a sequence must have the same size";
    case CodecFault::PictureDataWrongLength:
        return "picture data does not match its size";
    case CodecFault::SlicesPerRowAboveColumns:
        // Figure 0 is the macroblock column count and figure 1 the width. Figures {7, 100} give
        // "slices per row must be at most the 7 macroblock columns of a 100 pixel wide picture".
        return "slices per row must be at most the " + figure(0) + " macroblock columns of a " + figure(1) +
               " pixel wide picture";
    case CodecFault::TargetBelowOne:
        return "the target length must be at least 1 byte";
    case CodecFault::MinimumScaleOutOfRange:
        return "the smallest quantiser scale must be from 1 to 31";
    case CodecFault::SofteningWithoutTrellis:
        return "softening to fit needs the trellis quantiser";
    case CodecFault::TargetUnmet:
        // Figure 0 is the requested target and figure 1 the length of the coarsest plain stream.
        return "no stream of at most " + figure(0) + " bytes: smallest " + figure(1) + " bytes";
    case CodecFault::TargetBelowFloor:
        // The three figures come in this order: the target, the floor's length with every AC
        // coefficient dropped, then the unsoftened length.
        return "no stream of at most " + figure(0) + " bytes: smallest " + figure(1) +
               " bytes with every AC coefficient dropped, " + figure(2) + " bytes unsoftened";
    case CodecFault::LengthModelOff:
        return "internal fault: the exact-budget length model is off";
    case CodecFault::PpmNotBinary:
        return "not a binary PPM (P6) picture";
    case CodecFault::PpmHeaderMalformed:
        return "PPM header is malformed or truncated";
    case CodecFault::PpmMaxvalNot255:
        // Only the first figure is read, the maxval found in the header, e.g. {15} gives "PPM
        // maxval is 15, only 255 is supported".
        return "PPM maxval is " + figure(0) + ", only 255 is supported";
    case CodecFault::PpmSizeOutOfRange:
        return "picture size " + figure(0) + "x" + figure(1) + " is outside 1x1 to 4095x4095";
    case CodecFault::PpmPixelsTruncated:
        return "PPM pixel data is truncated";
    case CodecFault::PpmUnreadable:
        // detail is appended after the colon as the file fault's own words.
        return "cannot read the picture file: " + detail;
    case CodecFault::InputConvertNotStar:
        return "INPUT_CONVERT must be * (conversion commands are not supported)";
    case CodecFault::ValueMissing:
        // detail comes first, so the message opens with the keyword itself, e.g. "OUTPUT needs a
        // value".
        return detail + " needs a value";
    case CodecFault::PatternNotIntraOnly:
        return "PATTERN " + detail + " asks for P or B frames; only I-frames are supported";
    case CodecFault::PatternMalformed:
        return "PATTERN " + detail + " is not a pattern of I, P and B";
    case CodecFault::FileFormatNotPpm:
        return "BASE_FILE_FORMAT " + detail + " is not supported; only PPM is";
    case CodecFault::NumberOutOfRange:
        // detail holds both keyword and value and the figures give the bounds. Detail "IQSCALE 40"
        // with figures {1, 31} reads "IQSCALE 40 is not a whole number from 1 to 31".
        return detail + " is not a whole number from " + figure(0) + " to " + figure(1);
    case CodecFault::CountBelowOne:
        return detail + " is not a whole number of at least 1";
    case CodecFault::FrameRateUnknown:
        return "FRAME_RATE " + detail + " is not one of 23.976, 24, 25, 29.97, 30, 50, 59.94, 60";
    case CodecFault::AspectRatioUnknown:
        return "ASPECT_RATIO " + detail + " is not one of the MPEG-1 pel aspect ratios";
    case CodecFault::YuvSizeMalformed:
        return "YUV_SIZE " + detail + " is not of the form WIDTHxHEIGHT";
    case CodecFault::UnknownKeyword:
        return "unknown keyword " + detail;
    case CodecFault::InputNotAlone:
        return "INPUT must stand alone on its line, with the file names on the lines after it";
    case CodecFault::InputListUnclosed:
        return "INPUT list has no END_INPUT";
    case CodecFault::OutputMissing:
        return "no OUTPUT line";
    case CodecFault::QuantiserScaleMissing:
        return "no IQSCALE line";
    case CodecFault::InputsMissing:
        return "no input files between INPUT and END_INPUT";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer. Having
    // no default case lets the compiler warn when an enumerator lacks a case above.
    return "unknown codec fault";
}

// Returns the enumerator's own identifier, unlike message(), which returns English words.
const char* faultName(CodecFault fault)
{
    switch (fault) {
// Stringising the macro argument makes the returned text and the case label one token, so they
// cannot differ.
#define LUMVO_CODEC_FAULT_NAME(name)                                                                                   \
    case CodecFault::name:                                                                                             \
        return #name;
        // Every enumerator has to appear in this list. One left out falls through to "unknown" and
        // is not a compile error.
        LUMVO_CODEC_FAULT_NAME(None)
        LUMVO_CODEC_FAULT_NAME(QuantiserScaleOutOfRange)
        LUMVO_CODEC_FAULT_NAME(SlicesPerPictureBelowOne)
        LUMVO_CODEC_FAULT_NAME(PicturesPerGroupBelowOne)
        LUMVO_CODEC_FAULT_NAME(AspectRatioCodeOutOfRange)
        LUMVO_CODEC_FAULT_NAME(PictureRateCodeOutOfRange)
        LUMVO_CODEC_FAULT_NAME(BitRateOutOfRange)
        LUMVO_CODEC_FAULT_NAME(VbvBufferSizeOutOfRange)
        LUMVO_CODEC_FAULT_NAME(SlicesPerRowBelowOne)
        LUMVO_CODEC_FAULT_NAME(UserDataHasStartCode)
        LUMVO_CODEC_FAULT_NAME(NoPictures)
        LUMVO_CODEC_FAULT_NAME(PictureSizeOutOfRange)
        LUMVO_CODEC_FAULT_NAME(PictureSizesDiffer)
        LUMVO_CODEC_FAULT_NAME(PictureDataWrongLength)
        LUMVO_CODEC_FAULT_NAME(SlicesPerRowAboveColumns)
        LUMVO_CODEC_FAULT_NAME(TargetBelowOne)
        LUMVO_CODEC_FAULT_NAME(MinimumScaleOutOfRange)
        LUMVO_CODEC_FAULT_NAME(SofteningWithoutTrellis)
        LUMVO_CODEC_FAULT_NAME(TargetUnmet)
        LUMVO_CODEC_FAULT_NAME(TargetBelowFloor)
        LUMVO_CODEC_FAULT_NAME(LengthModelOff)
        LUMVO_CODEC_FAULT_NAME(PpmNotBinary)
        LUMVO_CODEC_FAULT_NAME(PpmHeaderMalformed)
        LUMVO_CODEC_FAULT_NAME(PpmMaxvalNot255)
        LUMVO_CODEC_FAULT_NAME(PpmSizeOutOfRange)
        LUMVO_CODEC_FAULT_NAME(PpmPixelsTruncated)
        LUMVO_CODEC_FAULT_NAME(PpmUnreadable)
        LUMVO_CODEC_FAULT_NAME(InputConvertNotStar)
        LUMVO_CODEC_FAULT_NAME(ValueMissing)
        LUMVO_CODEC_FAULT_NAME(PatternNotIntraOnly)
        LUMVO_CODEC_FAULT_NAME(PatternMalformed)
        LUMVO_CODEC_FAULT_NAME(FileFormatNotPpm)
        LUMVO_CODEC_FAULT_NAME(NumberOutOfRange)
        LUMVO_CODEC_FAULT_NAME(CountBelowOne)
        LUMVO_CODEC_FAULT_NAME(FrameRateUnknown)
        LUMVO_CODEC_FAULT_NAME(AspectRatioUnknown)
        LUMVO_CODEC_FAULT_NAME(YuvSizeMalformed)
        LUMVO_CODEC_FAULT_NAME(UnknownKeyword)
        LUMVO_CODEC_FAULT_NAME(InputNotAlone)
        LUMVO_CODEC_FAULT_NAME(InputListUnclosed)
        LUMVO_CODEC_FAULT_NAME(OutputMissing)
        LUMVO_CODEC_FAULT_NAME(QuantiserScaleMissing)
        LUMVO_CODEC_FAULT_NAME(InputsMissing)
#undef LUMVO_CODEC_FAULT_NAME
    }
    // Same fallback role as the one in message(), for values outside the enumeration.
    return "unknown";
}

// Writes the identifier from faultName rather than message(), so logs and test output show a name
// that stays the same even if the English wording is changed.
std::ostream& operator<<(std::ostream& stream, CodecFault fault)
{
    return stream << faultName(fault);
}

}  // namespace lumvo::codec
