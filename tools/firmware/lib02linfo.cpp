// Wording of lib02L.dll --info. Numbers are shown in hexadecimal, as the
// offsets of the formats are written everywhere else.
#include "lib02linfo.h"

#include "firmware/filestore.h"

#include <sstream>

namespace lumvo::firmware {

namespace {

std::string hex(std::uint64_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

std::string_view kindText(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Unknown:
        return "unknown (not our container, no 8202-family marker): passed through unchanged";
    case ImageKind::PackedContainer:
        return "Lumvo firmware container, packed (LVFWPACK)";
    case ImageKind::UnpackedContainer:
        return "Lumvo firmware container, unpacked (LVFWUNPK)";
    case ImageKind::Family8202Stored:
        return "8202-family image, stored form";
    case ImageKind::Family8202Unpacked:
        return "8202-family image, unpacked by lib02L.dll (plain form with layout trailer)";
    }
    return "unknown";
}

std::string_view sumText(SumState state)
{
    switch (state) {
    case SumState::NotApplicable:
        return "not applicable";
    case SumState::Holds:
        return "holds";
    case SumState::Wrong:
        return "does not hold";
    case SumState::NotChecked:
        return "not checked";
    }
    return "not checked";
}

}  // namespace

std::string formatFirmwareInfo(const FirmwareInfo& info, std::uint64_t fileLength)
{
    const bool family = info.kind == ImageKind::Family8202Stored || info.kind == ImageKind::Family8202Unpacked;
    const bool container = info.kind == ImageKind::PackedContainer || info.kind == ImageKind::UnpackedContainer;
    std::ostringstream text;
    text << "kind: " << kindText(info.kind) << '\n';
    if (family && info.layout.mode != family8202::Mode::None)
        text << "mode: " << static_cast<std::uint32_t>(info.layout.mode) << '\n';
    text << "file length: " << hex(fileLength) << '\n';
    if (family && info.layout.storedEnd != 0) {
        text << "plain content end (L): " << hex(info.layout.plainEnd) << '\n';
        text << "transformed area end: " << hex(info.layout.transformEnd) << '\n';
        text << "stored content end (E): " << hex(info.layout.storedEnd) << '\n';
    }
    if (family) {
        text << "outer sum at 0x20: " << sumText(info.outerSum) << '\n';
        text << "inner sum at 0x40: " << sumText(info.innerSum) << '\n';
    } else if (container) {
        text << "stored-body CRC at 0x20: " << sumText(info.outerSum) << '\n';
        text << "unpacked-body CRC at 0x40: " << sumText(info.innerSum) << '\n';
    }
    if (info.fault != FirmwareFault::None)
        text << "problem: " << describeFault(info.fault) << '\n';
    if (info.logo.found)
        text << "logo: offset " << hex(info.logo.offset) << ", length " << hex(info.logo.length)
             << " (in the unpacked form)\n";
    else
        text << "logo: not found\n";
    return text.str();
}

InfoOutcome runInfo(const std::filesystem::path& file)
{
    InfoOutcome outcome;
    const std::optional<Bytes> content = readWholeFile(file);
    if (!content) {
        outcome.failure = ToolFailure{file, FirmwareFault::CannotRead};
        return outcome;
    }
    outcome.text = formatFirmwareInfo(inspectFirmware(*content), content->size());
    return outcome;
}

}  // namespace lumvo::firmware
