// Inspecting a firmware file for lib02L.dll --info. The logo is looked for in
// the unpacked form, inside its content range, as the extraction does.
#include "firmware/firmwareinfo.h"

#include "firmware/family8202convert.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <array>

namespace lumvo::firmware {

namespace {

constexpr std::array<std::uint8_t, 4> sequenceHeaderCode{0x00, 0x00, 0x01, 0xB3};
constexpr std::array<std::uint8_t, 4> sequenceEndCode{0x00, 0x00, 0x01, 0xB7};

SumState stateOf(bool holds)
{
    return holds ? SumState::Holds : SumState::Wrong;
}

void inspectContainer(ByteView file, FirmwareInfo& info)
{
    const HeaderReading reading = readHeader(file);
    info.kind =
        reading.header.form == ContainerForm::Packed ? ImageKind::PackedContainer : ImageKind::UnpackedContainer;
    if (reading.fault != FirmwareFault::None) {
        info.fault = reading.fault;
        return;
    }
    const ByteView body = file.subspan(layout::size);
    if (reading.header.form == ContainerForm::Packed) {
        info.outerSum =
            reading.header.storedCrc == 0 ? SumState::NotChecked : stateOf(crc32Of(body) == reading.header.storedCrc);
        const ConvertResult unpacked = convertFirmware(file);
        info.fault = unpacked.fault;
        if (unpacked.fault != FirmwareFault::None)
            return;
        info.innerSum = reading.header.unpackedCrc == 0 ? SumState::NotChecked : SumState::Holds;
        info.logo = findLogo(unpacked.output, firmwareContentRange(unpacked.output));
        return;
    }
    info.innerSum =
        reading.header.unpackedCrc == 0 ? SumState::NotChecked : stateOf(crc32Of(body) == reading.header.unpackedCrc);
    info.logo = findLogo(file, firmwareContentRange(file));
}

void inspectStored(ByteView file, FirmwareInfo& info)
{
    info.kind = ImageKind::Family8202Stored;
    info.layout.mode = family8202::modeOf(file);
    const family8202::Conversion unpacked = family8202::unpackImage(file);
    info.fault = unpacked.fault;
    switch (unpacked.fault) {
    case FirmwareFault::None:
    case FirmwareFault::FamilyRoundTripMismatch:
        info.outerSum = info.innerSum = SumState::Holds;
        break;
    case FirmwareFault::FamilyInnerSumMismatch:
        info.outerSum = SumState::Holds;
        info.innerSum = SumState::Wrong;
        break;
    case FirmwareFault::FamilyOuterSumMismatch:
        info.outerSum = SumState::Wrong;
        info.innerSum = SumState::NotChecked;
        break;
    default:
        info.outerSum = info.innerSum = SumState::NotChecked;
        break;
    }
    if (unpacked.fault != FirmwareFault::None)
        return;
    info.layout = unpacked.layout;  // the mode that checked out
    info.logo = findLogo(unpacked.output, firmwareContentRange(unpacked.output));
}

void inspectUnpacked(ByteView file, FirmwareInfo& info)
{
    info.kind = ImageKind::Family8202Unpacked;
    const family8202::CarriedImage carried = family8202::readCarriedImage(file);
    info.fault = carried.fault;
    if (carried.fault != FirmwareFault::None)
        return;
    info.layout = carried.layout;
    // The outer sum belongs to the stored form; packing writes it.
    info.innerSum = stateOf(family8202::wordSum(carried.plain, family8202::offsets::summedFrom,
                                                static_cast<std::size_t>(carried.layout.plainEnd)) ==
                            readLe32(carried.plain, family8202::offsets::innerSum));
    info.logo = findLogo(file, firmwareContentRange(file));
}

}  // namespace

LogoPlace findLogo(ByteView unpackedImage, const ContentRange& range)
{
    const ByteView content = unpackedImage.subspan(range.offset, range.length);
    const auto header =
        std::search(content.begin(), content.end(), sequenceHeaderCode.begin(), sequenceHeaderCode.end());
    if (header == content.end())
        return {};
    // The first end code counts, as in the extraction; one before the header
    // code leaves no stream.
    const auto end = std::search(content.begin(), content.end(), sequenceEndCode.begin(), sequenceEndCode.end());
    if (end == content.end() || end < header)
        return {};
    LogoPlace logo;
    logo.found = true;
    logo.offset = range.offset + static_cast<std::uint64_t>(header - content.begin());
    logo.length = static_cast<std::uint64_t>(end - header) + sequenceEndCode.size();
    return logo;
}

FirmwareInfo inspectFirmware(ByteView file)
{
    FirmwareInfo info;
    if (formOf(file) != ContainerForm::Raw) {
        inspectContainer(file, info);
        return info;
    }
    switch (family8202::imageFormOf(file)) {
    case family8202::Form::Stored:
        inspectStored(file, info);
        break;
    case family8202::Form::Unpacked:
        inspectUnpacked(file, info);
        break;
    case family8202::Form::None:
        info.logo = findLogo(file, firmwareContentRange(file));
        break;
    }
    return info;
}

}  // namespace lumvo::firmware
