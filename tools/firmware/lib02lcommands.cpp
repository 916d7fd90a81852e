// lib02L.dll's work: the earlier OUT goes first so a failed run cannot leave
// it looking like a fresh result, then IN is read, converted in memory and
// written beside OUT under a temporary name that is renamed over OUT at the end.
#include "lib02lcommands.h"

#include "firmware/filestore.h"
#include "firmware/firmwareconvert.h"

namespace lumvo::firmware {

namespace {

// When OUT is IN itself, removing it first would destroy the input; the
// atomic rename alone then guarantees IN stays as it was unless the run succeeds.
ToolOutcome clearEarlierOutput(const std::filesystem::path& input, const std::filesystem::path& output)
{
    if (!isSameFile(input, output) && !removeEarlierOutput(output))
        return ToolFailure{output, FirmwareFault::CannotWrite};
    return std::nullopt;
}

ToolOutcome writeResult(const std::filesystem::path& output, ByteView bytes)
{
    if (!writeFileAtomically(output, bytes))
        return ToolFailure{output, FirmwareFault::CannotWrite};
    return std::nullopt;
}

}  // namespace

ToolOutcome runConvert(const std::filesystem::path& input, const std::filesystem::path& output)
{
    if (ToolOutcome failure = clearEarlierOutput(input, output))
        return failure;
    const std::optional<Bytes> file = readWholeFile(input);
    if (!file)
        return ToolFailure{input, FirmwareFault::CannotRead};
    const ConvertResult converted = convertFirmware(*file);
    if (converted.fault != FirmwareFault::None)
        return ToolFailure{input, converted.fault};
    return writeResult(output, converted.output);
}

ToolOutcome runWrap(const std::filesystem::path& rawImage, const std::filesystem::path& output, std::string_view label)
{
    if (ToolOutcome failure = clearEarlierOutput(rawImage, output))
        return failure;
    const std::optional<Bytes> image = readWholeFile(rawImage);
    if (!image)
        return ToolFailure{rawImage, FirmwareFault::CannotRead};
    const Bytes container = wrapRawImage(*image, label);
    if (container.empty())
        return ToolFailure{rawImage, FirmwareFault::AbsurdUnpackedLength};
    return writeResult(output, container);
}

}  // namespace lumvo::firmware
