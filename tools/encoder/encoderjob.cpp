// The order matters. OUTPUT is checked before anything else touches it: a
// device, folder, FIFO or one of the run's inputs is refused and left alone.
// The stream is made in memory; a failed run then removes an earlier regular
// OUTPUT, so that a stale stream cannot pass for this run's result, and a
// successful one writes a temporary file that is renamed over OUTPUT whole.
#include "encoderjob.h"

#include "codec/budgetencoder.h"
#include "codec/parameterfile.h"
#include "codec/ppmreader.h"
#include "codec/sequenceencoder.h"

#include "fileio/atomicwrite.h"
#include "fileio/cappedread.h"

#include <cstdio>

namespace lumvo::encoder {
namespace {

namespace fs = std::filesystem;
using codec::EncoderParameters;

// Builds the one-line message form "file:line: message". A line of zero or less drops the line
// part: ("p.par", 7, "bad") gives "p.par:7: bad", and ("p.par", 0, "bad") gives "p.par: bad".
std::string located(const fs::path& file, int line, const std::string& message)
{
    std::string text = file.string();
    if (line > 0)
        text += ":" + std::to_string(line);
    return text + ": " + message;
}

// The read loop and runInputs both use this join, so the path OUTPUT is compared against is the
// same path that is later read.
fs::path picturePathOf(const EncoderParameters& parameters, const codec::InputFileEntry& input)
{
    return fs::path(parameters.inputDirectory) / input.name;
}

// Every file the run reads; OUTPUT must be none of them.
std::vector<fs::path> runInputs(const fs::path& parameterFile, const EncoderParameters& parameters)
{
    // The parameter file heads the list so that OUTPUT cannot overwrite it. The user-data file is
    // listed even when it does not exist, which the encode step treats as no user data.
    std::vector<fs::path> inputs{parameterFile};
    for (const codec::InputFileEntry& input : parameters.inputs)
        inputs.push_back(picturePathOf(parameters, input));
    if (!parameters.userDataFile.empty())
        inputs.emplace_back(parameters.userDataFile);
    return inputs;
}

// What the encode step hands back to runEncoderJob. When error is non-empty, stream and softened
// carry nothing.
struct EncodedOutput {
    std::vector<std::uint8_t> stream;
    std::string error;     // empty on success
    std::string softened;  // the softened line, or empty
};

// The failure form: an empty stream, the message and no softened line.
EncodedOutput refused(std::string error)
{
    return {{}, std::move(error), {}};
}

// Formats with a fixed number of decimals, rounding: (31.4567, 2) gives "31.46".
std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Produces the form JobOutcome::softened documents: strength and PSNR with two decimals, SSIM with
// three, and the byte counts as whole numbers.
std::string softenedLine(const codec::SoftenedFit& fit)
{
    return "softened: strength " + fixed(fit.strength, 2) + ", luma PSNR " + fixed(fit.lumaPsnr, 2) + " dB, SSIM " +
           fixed(fit.ssim, 3) + ", unsoftened " + std::to_string(fit.unsoftenedBytes) + " bytes, floor " +
           std::to_string(fit.floorBytes) + " bytes";
}

// The refusal of a target no allowed stream meets, naming the shortest
// stream's length as "smallest N bytes" (what the program reads back).
std::string unmetTarget(const EncoderParameters& parameters, const codec::BudgetedSequence& fitted)
{
    // With targetBytes 4000 and smallestBytes 5200 and softening off, this gives "TARGET_BYTES
    // 4000 cannot be met: smallest 5200 bytes at quantiser scale 31".
    std::string text = "TARGET_BYTES " + std::to_string(parameters.targetBytes) + " cannot be met: smallest " +
                       std::to_string(fitted.smallestBytes) + " bytes";
    // With softening on, the smallest stream is the one with the AC coefficients dropped, so the
    // size before softening is quoted as well.
    if (parameters.softenToFit)
        return text + " with every AC coefficient dropped, " + std::to_string(fitted.unsoftenedBytes) +
               " bytes unsoftened at quantiser scale 31";
    return text + " at quantiser scale 31";
}

// Reads the pictures and the user data and encodes them; warnings collect
// the YUV_SIZE mismatches.
EncodedOutput encodeListedPictures(const fs::path& parameterFile, const EncoderParameters& parameters,
                                   std::vector<std::string>& warnings)
{
    std::vector<codec::RgbPicture> pictures;
    // Pictures are read in listed order. The first read failure stops the run and is located at
    // the INPUT line that named that picture.
    for (const codec::InputFileEntry& input : parameters.inputs) {
        const fs::path picturePath = picturePathOf(parameters, input);
        codec::PpmReadResult read = codec::readPpmFile(picturePath);
        if (read.error)
            return refused(located(parameterFile, input.line, picturePath.string() + ": " + read.error.message()));
        // A differing YUV_SIZE only warns, once per mismatching picture, each warning pointing at
        // the YUV_SIZE line. The picture's own dimensions still go to the encoder.
        if (parameters.hasYuvSize &&
            (parameters.yuvWidth != read.picture.width || parameters.yuvHeight != read.picture.height))
            warnings.push_back(located(parameterFile, parameters.yuvSizeLine,
                                       "warning: YUV_SIZE " + std::to_string(parameters.yuvWidth) + "x" +
                                           std::to_string(parameters.yuvHeight) + " differs from " +
                                           picturePath.string() + " (" + std::to_string(read.picture.width) + "x" +
                                           std::to_string(read.picture.height) + "); the picture's own size is used"));
        pictures.push_back(std::move(read.picture));
    }

    // The settings copy the parsed values. For the optional fields below, a negative parsed value
    // leaves the setting's default in place.
    codec::EncoderSettings settings;
    settings.quantiserScale = parameters.quantiserScale;
    settings.slicesPerPicture = parameters.slicesPerFrame;
    settings.picturesPerGroup = parameters.gopSize;
    settings.pelAspectRatio = parameters.pelAspectRatio;
    settings.pictureRate = parameters.pictureRate;
    if (parameters.bitRate >= 0)
        settings.bitRate = static_cast<std::uint32_t>(parameters.bitRate);
    if (parameters.vbvBufferSize >= 0)
        settings.vbvBufferSize = parameters.vbvBufferSize;
    // Only the value 1 turns these flags on; any other non-negative value turns them off.
    if (parameters.constrainedParameters >= 0)
        settings.constrainedParameters = parameters.constrainedParameters == 1;
    if (parameters.groupHeaders >= 0)
        settings.groupHeaders = parameters.groupHeaders == 1;
    settings.slicesPerRow = parameters.slicesPerRow;
    // Macroblock columns round up: a 352-pixel width gives 22 and a 353-pixel width gives 23. The
    // first picture's width stands for the whole run.
    const int columns = (pictures.front().width + 15) / 16;
    if (parameters.slicesPerRow > columns)
        return refused(located(parameterFile, parameters.slicesPerRowLine,
                               "SLICES_PER_ROW " + std::to_string(parameters.slicesPerRow) + " is more than the " +
                                   std::to_string(columns) + " macroblock columns of a " +
                                   std::to_string(pictures.front().width) + " pixel wide picture"));
    if (!parameters.userDataFile.empty()) {
        std::error_code error;
        // A named user-data file that does not exist simply means no user data.
        if (fs::exists(parameters.userDataFile, error)) {
            fileio::ReadOutcome userData =
                fileio::readWholeFile(parameters.userDataFile, {codec::kMaxUserDataFileBytes, true});
            if (userData.problem)
                return refused(located(parameters.userDataFile, 0,
                                       "cannot read the user data file: " + fileio::describeFault(*userData.problem)));
            settings.userData = std::move(userData.bytes);
        }
    }

    // A positive TARGET_BYTES starts the budget search. Otherwise there is a single encode at the
    // configured quantiser scale.
    if (parameters.targetBytes > 0) {
        codec::BudgetRequest request{parameters.targetBytes, parameters.minimumQuantiserScale};
        request.softenToFit = parameters.softenToFit;
        codec::BudgetedSequence fitted = codec::encodeToBudget(settings, pictures, request);
        const codec::CodecFault fault = fitted.error.fault;
        // The two target faults get the TARGET_BYTES line and the smallest reachable size. Any
        // other fault is reported without a line.
        if (fault == codec::CodecFault::TargetUnmet || fault == codec::CodecFault::TargetBelowFloor)
            return refused(located(parameterFile, parameters.targetBytesLine, unmetTarget(parameters, fitted)));
        if (fitted.error)
            return refused(located(parameterFile, 0, fitted.error.message()));
        // The softened line is filled only when the budget encoder actually softened the pictures.
        return {std::move(fitted.stream), {}, fitted.softened ? softenedLine(*fitted.softened) : std::string()};
    }
    codec::EncodedSequence encoded = codec::encodeSequence(settings, pictures);
    if (encoded.error)
        return refused(located(parameterFile, 0, encoded.error.message()));
    return {std::move(encoded.stream), {}, {}};
}

}  // namespace

// Every failure returns early with error set and succeeded left false. Warnings gathered before a
// failure stay in the outcome for the caller to print.
JobOutcome runEncoderJob(const fs::path& parameterFile)
{
    JobOutcome outcome;
    // The parameter file is capped at kMaxParameterFileBytes before it is parsed.
    const fileio::ReadOutcome parameterBytes =
        fileio::readWholeFile(parameterFile, {codec::kMaxParameterFileBytes, true});
    if (parameterBytes.problem) {
        outcome.error = located(parameterFile, 0,
                                "cannot read the parameter file: " + fileio::describeFault(*parameterBytes.problem));
        return outcome;
    }
    const codec::ParameterFileResult parsed = codec::parseParameterFile(
        std::string_view(reinterpret_cast<const char*>(parameterBytes.bytes.data()), parameterBytes.bytes.size()));
    const EncoderParameters& parameters = parsed.parameters;
    // Without an OUTPUT there is nothing to vet or clean up, so the parse error is reported at
    // once. When OUTPUT was parsed, a parse error is held back until OUTPUT has been checked, so
    // that a stale OUTPUT is still removed.
    if (parameters.output.empty()) {
        outcome.error = located(parameterFile, parsed.errorLine, parsed.error.message());
        return outcome;
    }

    const fs::path output = parameters.output;
    const std::vector<fs::path> inputs = runInputs(parameterFile, parameters);
    // This check runs before any picture or user data is read, so a refused target is never
    // touched.
    if (const fileio::FileOutcome refused = fileio::checkOutputTarget(output, inputs)) {
        outcome.error = located(output, 0, "cannot write the output file: " + fileio::describeFault(*refused));
        return outcome;
    }

    EncodedOutput encoded;
    // This is the parse error held back earlier. It now takes the failure path, which removes a
    // stale OUTPUT.
    if (parsed.error)
        encoded.error = located(parameterFile, parsed.errorLine, parsed.error.message());
    else
        encoded = encodeListedPictures(parameterFile, parameters, outcome.warnings);
    if (!encoded.error.empty()) {
        outcome.error = encoded.error;
        // A problem removing the stale file is appended after "; ", so the line names the encode
        // failure first.
        if (const fileio::FileOutcome stale = fileio::removeEarlierOutput(output))
            outcome.error += "; " + fileio::describeProblem(*stale);
        return outcome;
    }
    // A failed write leaves OUTPUT as it was, as the atomic write promises.
    if (const fileio::FileOutcome problem = fileio::writeFileAtomically(output, encoded.stream)) {
        outcome.error = located(output, 0, "cannot write the output file: " + fileio::describeFault(*problem));
        return outcome;
    }
    // softened stays empty unless the budget search softened the stream.
    outcome.succeeded = true;
    outcome.softened = std::move(encoded.softened);
    return outcome;
}

}  // namespace lumvo::encoder
