// One function per keyword family keeps the value rules readable. The first
// fault is kept; the rest of the file is still read for its OUTPUT line, so
// that the caller can remove a stale output even when the file is bad.
#include "codec/parameterfile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lumvo::codec {
namespace {

// Strips the same six characters that isspace accepts in the C locale from both ends; an all-blank
// line comes back empty.
std::string_view trim(std::string_view text)
{
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// ASCII-only upper-casing, so the result does not depend on the locale; keywords are compared
// after it, while values keep their case.
std::string upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// True only when the whole text is one decimal number that fits in an int: "12" passes, while "12
// ", "+12", "" and "99999999999" fail, the last as out of range.
bool parseWholeInt(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

bool parseWholeDouble(std::string_view text, double& value)
{
    // from_chars for double is not everywhere yet; strtod on a copy will do.
    const std::string copy(text);
    // The copy gives strtod a terminated string, which a string_view need not be; success means
    // every character was consumed, so "29.97fps" is refused.
    if (copy.empty())
        return false;
    char* stop = nullptr;
    value = std::strtod(copy.c_str(), &stop);
    return stop == copy.c_str() + copy.size();
}

// picture_rate codes 1..8 and the rates they stand for.
constexpr std::array<double, 8> kPictureRates{24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 50, 60000.0 / 1001, 60};
// pel_aspect_ratio codes 1..14 and the height/width ratios they stand for.
constexpr std::array<double, 14> kPelAspectRatios{1.0,    0.6735, 0.7031, 0.7615, 0.8055, 0.8437, 0.8935,
                                                  0.9157, 0.9815, 1.0255, 1.0695, 1.0950, 1.1575, 1.2015};

// Keywords that concern P- and B-frames or motion search: accepted with any
// value and ignored, since every picture is coded as an I-picture.
constexpr std::array<std::string_view, 7> kIgnoredKeywords{"PQSCALE",     "BQSCALE",     "PIXEL",          "RANGE",
                                                           "PSEARCH_ALG", "BSEARCH_ALG", "REFERENCE_FRAME"};

// Same rule as parseWholeInt with a 64-bit range, so a TARGET_BYTES value past an int's range
// reaches the range check instead of failing to parse.
bool parseWholeLong(std::string_view text, long long& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// The keys of our own that take one whole number in a fixed range: the
// exact-budget request (with softening) and the header values copied from
// another stream.
struct NumericKey {
    std::string_view name;
    // lowest and highest are inclusive bounds and are also reported with the fault.
    long long lowest;
    long long highest;
    // Writes the checked value into the parameters; the line number is passed so that keys whose
    // line is kept (TARGET_BYTES, SLICES_PER_ROW) can store it. The captureless lambdas in the
    // table convert to this pointer.
    void (*store)(EncoderParameters&, long long value, int line);
};

// SLICES_PER_ROW tops out at 4095 / 16 + 1 = 256, the macroblock columns of a 4095-pixel-wide
// picture; SOFTEN_TO_FIT stores true only for 1.
constexpr std::array<NumericKey, 10> kNumericKeys{{
    {"TARGET_BYTES", 1, 2147483647,
     [](EncoderParameters& p, long long v, int line) {
         p.targetBytes = v;
         p.targetBytesLine = line;
     }},
    {"MIN_IQSCALE", 1, 31, [](EncoderParameters& p, long long v, int) { p.minimumQuantiserScale = int(v); }},
    {"ASPECT_RATIO_CODE", 1, 14, [](EncoderParameters& p, long long v, int) { p.pelAspectRatio = int(v); }},
    {"FRAME_RATE_CODE", 1, 8, [](EncoderParameters& p, long long v, int) { p.pictureRate = int(v); }},
    {"BIT_RATE", 1, 262143, [](EncoderParameters& p, long long v, int) { p.bitRate = int(v); }},
    {"VBV_BUFFER_SIZE", 0, 1023, [](EncoderParameters& p, long long v, int) { p.vbvBufferSize = int(v); }},
    {"CONSTRAINED_PARAMETERS", 0, 1, [](EncoderParameters& p, long long v, int) { p.constrainedParameters = int(v); }},
    {"SLICES_PER_ROW", 1, 4095 / 16 + 1,
     [](EncoderParameters& p, long long v, int line) {
         p.slicesPerRow = int(v);
         p.slicesPerRowLine = line;
     }},
    {"GOP_HEADER", 0, 1, [](EncoderParameters& p, long long v, int) { p.groupHeaders = int(v); }},
    {"SOFTEN_TO_FIT", 0, 1, [](EncoderParameters& p, long long v, int) { p.softenToFit = v == 1; }},
}};

// Linear search by exact name; null when the keyword is not in the table, which lets applySetting
// go on to its remaining cases.
const NumericKey* numericKeyNamed(std::string_view keyword)
{
    const auto found = std::find_if(kNumericKeys.begin(), kNumericKeys.end(),
                                    [&](const NumericKey& key) { return key.name == keyword; });
    return found == kNumericKeys.end() ? nullptr : &*found;
}

// Applies one "KEYWORD value" line; returns the fault, None when it is fine.
CodecError applySetting(const std::string& keyword, std::string_view value, int line, EncoderParameters& parameters)
{
    // Ignored keywords return before the empty-value test, so one written without a value is
    // accepted too.
    if (std::find(kIgnoredKeywords.begin(), kIgnoredKeywords.end(), keyword) != kIgnoredKeywords.end())
        return {};
    // Tested before the empty check as well: a bare INPUT_CONVERT reports InputConvertNotStar, not
    // ValueMissing.
    if (keyword == "INPUT_CONVERT")
        return value == "*" ? CodecError{} : CodecError{CodecFault::InputConvertNotStar, {}, {}};
    if (value.empty())
        return {CodecFault::ValueMissing, keyword, {}};

    if (keyword == "OUTPUT") {
        parameters.output = std::string(value);
    } else if (keyword == "INPUT_DIR") {
        parameters.inputDirectory = std::string(value);
    } else if (keyword == "USER_DATA") {
        parameters.userDataFile = std::string(value);
    } else if (keyword == "PATTERN") {
        for (char frame : value) {
            const char type = static_cast<char>(frame >= 'a' ? frame - 'a' + 'A' : frame);
            if (type == 'P' || type == 'B')
                return {CodecFault::PatternNotIntraOnly, std::string(value), {}};
            if (type != 'I')
                return {CodecFault::PatternMalformed, std::string(value), {}};
        }
    } else if (keyword == "BASE_FILE_FORMAT") {
        if (upper(value) != "PPM")
            return {CodecFault::FileFormatNotPpm, std::string(value), {}};
    } else if (keyword == "IQSCALE") {
        // Accepts 1..31; a file with no IQSCALE line leaves quantiserScale at 0, which
        // parseParameterFile reports after the loop.
        if (!parseWholeInt(value, parameters.quantiserScale) || parameters.quantiserScale < 1 ||
            parameters.quantiserScale > 31)
            return {CodecFault::NumberOutOfRange, "IQSCALE " + std::string(value), {1, 31}};
    } else if (keyword == "GOP_SIZE" || keyword == "SLICES_PER_FRAME") {
        int count = 0;
        // Both keys accept 1..1000000 and store into the field the keyword selects.
        if (!parseWholeInt(value, count) || count < 1 || count > 1000000)
            return {CodecFault::CountBelowOne, keyword + " " + std::string(value), {}};
        (keyword == "GOP_SIZE" ? parameters.gopSize : parameters.slicesPerFrame) = count;
    } else if (keyword == "FRAME_RATE") {
        double rate = 0;
        auto match = kPictureRates.end();
        if (parseWholeDouble(value, rate))
            match = std::find_if(kPictureRates.begin(), kPictureRates.end(),
                                 [&](double known) { return std::fabs(known - rate) < 0.01; });
        // "29.97" lies 0.00003 from 30000/1001 and gives code 4, while "30" matches exactly and
        // gives code 5; codes are 1-based positions in kPictureRates.
        if (match == kPictureRates.end())
            return {CodecFault::FrameRateUnknown, std::string(value), {}};
        parameters.pictureRate = static_cast<int>(match - kPictureRates.begin()) + 1;
    } else if (keyword == "ASPECT_RATIO") {
        double ratio = 0;
        auto match = kPelAspectRatios.end();
        if (parseWholeDouble(value, ratio))
            match = std::find_if(kPelAspectRatios.begin(), kPelAspectRatios.end(),
                                 [&](double known) { return std::fabs(known - ratio) < 0.00051; });
        if (match == kPelAspectRatios.end())
            return {CodecFault::AspectRatioUnknown, std::string(value), {}};
        parameters.pelAspectRatio = static_cast<int>(match - kPelAspectRatios.begin()) + 1;
    } else if (const NumericKey* key = numericKeyNamed(keyword)) {
        long long number = 0;
        // A value outside the key's bounds is reported with those bounds and not stored.
        if (!parseWholeLong(value, number) || number < key->lowest || number > key->highest)
            return {CodecFault::NumberOutOfRange, keyword + " " + std::string(value), {key->lowest, key->highest}};
        key->store(parameters, number, line);
    } else if (keyword == "YUV_SIZE") {
        // The size splits at the first x or X: "352x288" gives 352 by 288, while "352x" or "3x2x1"
        // fail because the height part must be a whole number.
        const auto cross = value.find_first_of("xX");
        int width = 0, height = 0;
        if (cross == std::string_view::npos || !parseWholeInt(value.substr(0, cross), width) ||
            !parseWholeInt(value.substr(cross + 1), height) || width < 1 || height < 1)
            return {CodecFault::YuvSizeMalformed, std::string(value), {}};
        parameters.hasYuvSize = true;
        parameters.yuvWidth = width;
        parameters.yuvHeight = height;
        parameters.yuvSizeLine = line;
    } else {
        // Any keyword not named above is a fault, though the rest of the file is still read.
        return {CodecFault::UnknownKeyword, keyword, {}};
    }
    return {};
}

}  // namespace

ParameterFileResult parseParameterFile(std::string_view text)
{
    ParameterFileResult result;
    EncoderParameters& parameters = result.parameters;
    // Records a fault only if none is held yet, so later lines and the final checks never
    // overwrite the first.
    const auto fail = [&result](int line, CodecError error) {
        if (!result.error) {
            result.errorLine = line;
            result.error = std::move(error);
        }
    };

    bool inInputList = false;
    int inputListLine = 0;
    int lineNumber = 0;
    // Splits on '\n' only; a '\r' before it is removed by trim, and a last line without a newline
    // is still read. Lines are numbered from 1, blank and comment lines included.
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view rawLine = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;

        const std::string_view line = trim(rawLine);
        // A '#' counts as a comment only at the start of the trimmed line; inside a value it is
        // kept.
        if (line.empty() || line.front() == '#')
            continue;
        const auto gap = line.find_first_of(" \t");
        const std::string keyword = upper(line.substr(0, gap));
        // The value is everything after the first space or tab, trimmed; a lone keyword gets an
        // empty value.
        const std::string_view value = gap == std::string_view::npos ? std::string_view() : trim(line.substr(gap));

        // Inside the list each remaining line is an input name, stored trimmed and whole even if
        // it looks like a keyword; only a bare END_INPUT closes it. Blank and # lines are still
        // skipped.
        if (inInputList) {
            if (keyword == "END_INPUT" && value.empty())
                inInputList = false;
            else
                parameters.inputs.push_back({std::string(line), lineNumber});
            continue;
        }
        if (keyword == "INPUT") {
            // An INPUT with text after it is a fault, but the list is opened anyway so that its
            // names are not read as keywords.
            if (!value.empty())
                fail(lineNumber, {CodecFault::InputNotAlone, {}, {}});
            inInputList = true;
            inputListLine = lineNumber;
            continue;
        }
        // An END_INPUT with no list open is harmless; some writers repeat it.
        if (keyword == "END_INPUT")
            continue;
        if (CodecError fault = applySetting(keyword, value, lineNumber, parameters))
            fail(lineNumber, std::move(fault));
    }

    // Reported at the INPUT line that opened the list.
    if (inInputList)
        fail(inputListLine, {CodecFault::InputListUnclosed, {}, {}});
    if (parameters.output.empty())
        fail(0, {CodecFault::OutputMissing, {}, {}});
    if (parameters.quantiserScale == 0)
        fail(0, {CodecFault::QuantiserScaleMissing, {}, {}});
    if (parameters.inputs.empty())
        fail(0, {CodecFault::InputsMissing, {}, {}});
    return result;
}

}  // namespace lumvo::codec
