// The order matters: the earlier output is removed before anything can fail,
// so a failed run never leaves a stale stream that a caller could take for
// this run's result; the new stream goes to a temporary file that is renamed
// only once it is complete.
#include "encoderjob.h"

#include "parameterfile.h"
#include "ppmreader.h"
#include "sequenceencoder.h"

#include <fstream>
#include <system_error>

namespace lumvo::encoder {
namespace {

namespace fs = std::filesystem;
using codec::EncoderParameters;

std::string located(const fs::path& file, int line, const std::string& message)
{
    std::string text = file.string();
    if (line > 0)
        text += ":" + std::to_string(line);
    return text + ": " + message;
}

bool writeWhole(const fs::path& target, const std::vector<std::uint8_t>& bytes)
{
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

JobOutcome runEncoderJob(const fs::path& parameterFile)
{
    JobOutcome outcome;
    std::vector<std::uint8_t> parameterBytes;
    if (!codec::readWholeFile(parameterFile, parameterBytes)) {
        outcome.error = located(parameterFile, 0, "cannot read the parameter file");
        return outcome;
    }
    const codec::ParameterFileResult parsed = codec::parseParameterFile(
        std::string_view(reinterpret_cast<const char*>(parameterBytes.data()), parameterBytes.size()));
    const EncoderParameters& parameters = parsed.parameters;

    if (!parameters.output.empty()) {
        std::error_code error;
        fs::remove(parameters.output, error);
        if (error && fs::exists(parameters.output)) {
            outcome.error = located(parameters.output, 0, "cannot remove the earlier output: " + error.message());
            return outcome;
        }
    }
    if (!parsed.error.empty()) {
        outcome.error = located(parameterFile, parsed.errorLine, parsed.error);
        return outcome;
    }

    std::vector<codec::RgbPicture> pictures;
    for (const codec::InputFileEntry& input : parameters.inputs) {
        const fs::path picturePath = fs::path(parameters.inputDirectory) / input.name;
        codec::PpmReadResult read = codec::readPpmFile(picturePath);
        if (!read.error.empty()) {
            outcome.error = located(parameterFile, input.line, picturePath.string() + ": " + read.error);
            return outcome;
        }
        if (parameters.hasYuvSize &&
            (parameters.yuvWidth != read.picture.width || parameters.yuvHeight != read.picture.height))
            outcome.warnings.push_back(located(parameterFile, parameters.yuvSizeLine,
                                               "warning: YUV_SIZE " + std::to_string(parameters.yuvWidth) + "x" +
                                                   std::to_string(parameters.yuvHeight) + " differs from " +
                                                   picturePath.string() + " (" + std::to_string(read.picture.width) +
                                                   "x" + std::to_string(read.picture.height) +
                                                   "); the picture's own size is used"));
        pictures.push_back(std::move(read.picture));
    }

    codec::EncoderSettings settings;
    settings.quantiserScale = parameters.quantiserScale;
    settings.slicesPerPicture = parameters.slicesPerFrame;
    settings.picturesPerGroup = parameters.gopSize;
    settings.pelAspectRatio = parameters.pelAspectRatio;
    settings.pictureRate = parameters.pictureRate;
    if (!parameters.userDataFile.empty()) {
        std::error_code error;
        // A named user-data file that does not exist simply means no user data.
        if (fs::exists(parameters.userDataFile, error) &&
            !codec::readWholeFile(parameters.userDataFile, settings.userData)) {
            outcome.error = located(parameters.userDataFile, 0, "cannot read the user data file");
            return outcome;
        }
    }

    const codec::EncodedSequence encoded = codec::encodeSequence(settings, pictures);
    if (!encoded.error.empty()) {
        outcome.error = located(parameterFile, 0, encoded.error);
        return outcome;
    }
    if (!writeWhole(parameters.output, encoded.stream)) {
        outcome.error = located(parameters.output, 0, "cannot write the output file");
        return outcome;
    }
    outcome.succeeded = true;
    return outcome;
}

}  // namespace lumvo::encoder
