// libFuzzer target for the parameter-file reader: arbitrary text to
// parseParameterFile. Whatever it accepts must be in the ranges the encoder
// checks again; a refusal names a line inside the text (or none).
#include "codec/parameterfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void require(bool property)
{
    if (!property)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumvo::codec::ParameterFileResult parsed = lumvo::codec::parseParameterFile(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    require(parsed.errorLine >= 0 && parsed.errorLine <= lines);
    for (const lumvo::codec::InputFileEntry& input : parsed.parameters.inputs)
        require(input.line >= 1 && input.line <= lines && !input.name.empty());
    if (parsed.error)
        return 0;
    const lumvo::codec::EncoderParameters& parameters = parsed.parameters;
    require(!parameters.output.empty());
    require(!parameters.inputs.empty());
    require(parameters.quantiserScale >= 1 && parameters.quantiserScale <= 31);
    require(parameters.slicesPerFrame >= 1 && parameters.gopSize >= 1);
    require(parameters.pelAspectRatio >= 1 && parameters.pelAspectRatio <= 14);
    require(parameters.pictureRate >= 1 && parameters.pictureRate <= 8);
    require(!parameters.hasYuvSize || (parameters.yuvWidth >= 1 && parameters.yuvHeight >= 1));
    return 0;
}
