// lib02L.dll's work. OUT is checked first and refused, untouched, when it is a
// device, folder, FIFO or the input itself. Then IN is read and converted in
// memory; the result goes to a temporary file beside OUT that is renamed over
// OUT at the end. A failed run removes an earlier regular OUT, so that it
// cannot pass for this run's result, but only once the run is known to fail.
#include "lib02lcommands.h"

#include "fileio/atomicwrite.h"
#include "firmware/filestore.h"
#include "firmware/firmwareconvert.h"

#include <array>

namespace lumvo::firmware {

namespace {

// The result of the work between the checks: the bytes for OUT or the failure.
struct ToolProduct {
    Bytes bytes;
    ToolOutcome failure;
};

ToolOutcome refuseUnsafeOutput(const std::filesystem::path& input, const std::filesystem::path& output)
{
    const std::array<std::filesystem::path, 1> inputs{input};
    if (const fileio::FileOutcome refused = fileio::checkOutputTarget(output, inputs))
        return ToolFailure{output, FirmwareFault::CannotWrite, fileio::describeFault(*refused)};
    return std::nullopt;
}

// Writes the product over OUT, or when the input failed removes an earlier
// regular OUT. A failed write leaves OUT as it was: the atomic write's promise.
ToolOutcome settleOutput(const std::filesystem::path& output, const ToolProduct& product)
{
    if (product.failure) {
        if (const fileio::FileOutcome stale = fileio::removeEarlierOutput(output))
            return ToolFailure{product.failure->file, product.failure->fault,
                               product.failure->reason + (product.failure->reason.empty() ? "" : "; ") +
                                   fileio::describeProblem(*stale)};
        return product.failure;
    }
    if (const fileio::FileOutcome problem = fileio::writeFileAtomically(output, product.bytes))
        return ToolFailure{output, FirmwareFault::CannotWrite, fileio::describeFault(*problem)};
    return std::nullopt;
}

ToolFailure readFailure(const std::filesystem::path& input, const fileio::FileProblem& problem)
{
    return ToolFailure{input, FirmwareFault::CannotRead, fileio::describeFault(problem)};
}

ToolProduct convertFile(const std::filesystem::path& input)
{
    fileio::ReadOutcome file = readFirmwareFile(input);
    if (file.problem)
        return {{}, readFailure(input, *file.problem)};
    ConvertResult converted = convertFirmware(file.bytes);
    if (converted.fault != FirmwareFault::None)
        return {{}, ToolFailure{input, converted.fault, std::move(converted.detail)}};
    return {std::move(converted.output), std::nullopt};
}

ToolProduct wrapFile(const std::filesystem::path& rawImage, std::string_view label)
{
    fileio::ReadOutcome image = readFirmwareFile(rawImage);
    if (image.problem)
        return {{}, readFailure(rawImage, *image.problem)};
    Bytes container = wrapRawImage(image.bytes, label);
    if (container.empty())
        return {{}, ToolFailure{rawImage, FirmwareFault::AbsurdUnpackedLength}};
    return {std::move(container), std::nullopt};
}

}  // namespace

ToolOutcome runConvert(const std::filesystem::path& input, const std::filesystem::path& output)
{
    if (ToolOutcome refused = refuseUnsafeOutput(input, output))
        return refused;
    return settleOutput(output, convertFile(input));
}

ToolOutcome runWrap(const std::filesystem::path& rawImage, const std::filesystem::path& output, std::string_view label)
{
    if (ToolOutcome refused = refuseUnsafeOutput(rawImage, output))
        return refused;
    return settleOutput(output, wrapFile(rawImage, label));
}

}  // namespace lumvo::firmware
