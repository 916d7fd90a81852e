// Inspecting a firmware file for lib02L.dll --info and lumvo-cli info. The
// stills are looked for in the unpacked form, inside its content range, as
// the extraction does.
#include "firmware/firmwareinfo.h"

#include "firmware/family8202convert.h"
#include "firmware/firmwareconvert.h"
#include "firmware/littleendian.h"
#include "firmware/zlibbody.h"

#include "codec/startcodes.h"

#include <algorithm>

namespace lumvo::firmware {

namespace {

constexpr std::size_t kSequenceSizeBytes = 3;  // 12 bits of width, 12 of height after the code

// Maps a computed comparison to Holds or Wrong; callers choose NotChecked themselves when the
// stored sum is zero or cannot be computed.
SumState stateOf(bool holds)
{
    return holds ? SumState::Holds : SumState::Wrong;
}

// The printable ASCII at [offset, offset + length) up to the first zero byte;
// empty when anything else shows there.
std::string textAt(ByteView bytes, std::size_t offset, std::size_t length)
{
    // A field cut off by the end of the bytes gives an empty text, never a partial one.
    if (bytes.size() < offset + length)
        return {};
    std::string text;
    // The loop ends at the first zero byte or at the field's end, so a field filled to its full
    // length without a zero still reads whole.
    for (std::size_t i = offset; i < offset + length && bytes[i] != 0; ++i) {
        if (bytes[i] < 0x20 || bytes[i] > 0x7E)
            return {};
        text.push_back(static_cast<char>(bytes[i]));
    }
    return text;
}

void readHeaderTexts(ByteView plain, FirmwareInfo& info)
{
    namespace at = family8202::offsets;
    info.versionText = textAt(plain, at::kVersionText, at::kVersionLength);
    info.customerText = textAt(plain, at::kCustomerText, at::kCustomerLength);
    // Left at 0 when the plain bytes are too short to hold the four bytes; inspectUnpacked
    // compares its computed inner sum against this value.
    info.innerSumValue = plain.size() >= at::kInnerSum + 4 ? readLe32(plain, at::kInnerSum) : 0;
}

void inspectContainer(ByteView file, FirmwareInfo& info)
{
    const HeaderReading reading = readHeader(file);
    // The kind comes from the header's form before the fault is looked at, so a malformed
    // container is still reported as packed or unpacked.
    info.kind =
        reading.header.form == ContainerForm::Packed ? ImageKind::PackedContainer : ImageKind::UnpackedContainer;
    if (reading.fault != FirmwareFault::None) {
        info.fault = reading.fault;
        return;
    }
    const ByteView body = file.subspan(layout::kSize);
    if (reading.header.form == ContainerForm::Packed) {
        // A zero CRC field means no sum is recorded, so it is shown as NotChecked rather than
        // Wrong.
        info.outerSum =
            reading.header.storedCrc == 0 ? SumState::NotChecked : stateOf(crc32Of(body) == reading.header.storedCrc);
        // The packed body is inflated to reach the unpacked form; any fault of that conversion
        // becomes the file's fault and leaves logo and stills empty.
        const ConvertResult unpacked = convertFirmware(file);
        info.fault = unpacked.fault;
        if (unpacked.fault != FirmwareFault::None)
            return;
        // Set to Holds without recomputing: a non-zero CRC at 0x40 has to match for the conversion
        // above to succeed.
        info.innerSum = reading.header.unpackedCrc == 0 ? SumState::NotChecked : SumState::Holds;
        info.logo = findLogo(unpacked.output, firmwareContentRange(unpacked.output));
        for (const LogoPlace& place : findStills(unpacked.output, firmwareContentRange(unpacked.output)))
            info.stills.push_back(StillFacts{place, StillArea::Content});
        return;
    }
    // The unpacked body is itself what the CRC at 0x40 covers, so it is compared directly;
    // outerSum stays NotApplicable for this form.
    info.innerSum =
        reading.header.unpackedCrc == 0 ? SumState::NotChecked : stateOf(crc32Of(body) == reading.header.unpackedCrc);
    info.logo = findLogo(file, firmwareContentRange(file));
    for (const LogoPlace& place : findStills(file, firmwareContentRange(file)))
        info.stills.push_back(StillFacts{place, StillArea::Content});
}

void sizeOfStill(ByteView unpacked, StillFacts& still)
{
    // Skips the start code to reach the three size bytes of the sequence header.
    const std::size_t at = static_cast<std::size_t>(still.place.offset) + codec::kStartCodeLength;
    // A still too short to hold the size bytes, or one cut off by the end of the file, keeps width
    // and height 0.
    if (still.place.length < codec::kStartCodeLength + kSequenceSizeBytes || unpacked.size() < at + 3)
        return;
    // Example: size bytes 16 00 F0 give width 0x16 << 4 | 0 = 352 and height (0x00 & 0x0F) << 8 |
    // 0xF0 = 240.
    still.width = unpacked[at] << 4 | unpacked[at + 1] >> 4;
    still.height = (unpacked[at + 1] & 0x0F) << 8 | unpacked[at + 2];
}

// The module facts and the stills of an unpacked image, each still placed in
// the header area, the raw slot or the module it starts in.
void describeUnpacked(ByteView unpacked, const family8202::UnpackedImage& image, FirmwareInfo& info)
{
    info.hasModuleTable = image.hasTable;
    info.tableOffset = image.tableOffset;
    std::vector<std::uint64_t> slotStarts;
    // Stored offsets begin after the table's 4-byte entries, one per slot: a table at 0x200 with 3
    // slots puts the first module at 0x20C, and each slot's stored length moves on to the next.
    std::uint64_t storedAt = image.tableOffset + 4 * image.moduleSlots.size();
    // slotStarts records where each slot's inflated bytes begin in the unpacked form, advancing by
    // inflated lengths rather than stored ones.
    std::uint64_t unpackedAt = image.tableOffset;
    for (const family8202::UnpackedSlot& slot : image.moduleSlots) {
        ModuleFacts facts;
        facts.storedOffset = storedAt;
        facts.storedLength = slot.stored.size();
        facts.inflatedLength = slot.inflatedLength;
        facts.raw = slot.raw;
        info.modules.push_back(facts);
        slotStarts.push_back(unpackedAt);
        storedAt += slot.stored.size();
        unpackedAt += slot.inflatedLength;
    }
    info.logo = findLogo(unpacked, firmwareContentRange(unpacked));
    for (const LogoPlace& place : findStills(unpacked, firmwareContentRange(unpacked))) {
        // A still that starts before the table stays HeaderArea; without a table every still is
        // Content.
        StillFacts still{place, image.hasTable ? StillArea::HeaderArea : StillArea::Content};
        if (image.hasTable && place.offset >= image.tableOffset) {
            // upper_bound finds the first slot starting after the still, and one less is the slot
            // it starts in: with starts {0x200, 0x800, 0x900}, a still at 0x850 lands in slot 1 at
            // offsetInSlot 0x50.
            const auto after = std::upper_bound(slotStarts.begin(), slotStarts.end(), place.offset);
            still.slot = static_cast<std::size_t>(after - slotStarts.begin()) - 1;
            still.area = image.moduleSlots[still.slot].raw ? StillArea::RawSlot : StillArea::Module;
            still.offsetInSlot = place.offset - slotStarts[still.slot];
            info.modules[still.slot].holdsStill = true;
        }
        sizeOfStill(unpacked, still);
        info.stills.push_back(still);
    }
}

void inspectStored(ByteView file, FirmwareInfo& info)
{
    info.kind = ImageKind::Family8202Stored;
    // The mode and the stored outer sum are recorded before reading, so they are shown even when
    // the reading fails.
    info.layout.mode = family8202::modeOf(file);
    info.outerSumValue = readLe32(file, family8202::offsets::kOuterSum);
    const family8202::StoredReading reading = family8202::readStoredImage(file);
    // The reader checks the outer sum before the inner one, so the fault shows how far the sums
    // got: FamilyPlainMarkerMissing is only raised once both have held, and faults before the sums
    // leave both NotChecked.
    switch (reading.fault) {
    case FirmwareFault::None:
    case FirmwareFault::FamilyPlainMarkerMissing:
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
    if (reading.fault != FirmwareFault::None) {
        info.fault = reading.fault;
        return;
    }
    info.layout = reading.layout;  // the mode that checked out
    readHeaderTexts(reading.plain, info);
    // Unpacking again gives the unpacked form, in which module slots and stills are placed; on
    // failure the fault and its module detail are kept while the sums found above stay.
    const family8202::Conversion unpacked = family8202::unpackImage(file);
    if (unpacked.fault == FirmwareFault::None) {
        describeUnpacked(unpacked.output, family8202::readUnpackedImage(unpacked.output), info);
        return;
    }
    info.fault = unpacked.fault;
    info.faultDetail = unpacked.detail;
    // A table that reads but holds a bad module is still shown, slot by slot.
    const family8202::ModuleTable table =
        family8202::readModuleTable(reading.plain, static_cast<std::size_t>(reading.layout.plainEnd));
    // In this path the facts come from the plain form up to plainEnd, with the slot's room as
    // stored length; no stills are listed and holdsStill stays false.
    info.hasModuleTable = table.found;
    info.tableOffset = table.tableOffset;
    for (const family8202::ModuleSlot& slot : table.moduleSlots)
        info.modules.push_back(
            ModuleFacts{slot.offset, slot.room, slot.inflatedLength, slot.raw, slot.trailerHolds, false});
}

void inspectUnpacked(ByteView file, FirmwareInfo& info)
{
    info.kind = ImageKind::Family8202Unpacked;
    const family8202::UnpackedImage image = family8202::readUnpackedImage(file);
    info.fault = image.fault;
    // A missing or mismatched layout trailer leaves only the kind and the fault.
    if (image.fault != FirmwareFault::None)
        return;
    info.layout = image.layout;
    // Must come before the inner sum check, as it fills innerSumValue, which the comparison below
    // reads.
    readHeaderTexts(image.headerArea, info);
    // The outer sum belongs to the stored form; packing writes both.
    const family8202::SumResult inner = family8202::innerSumFor(file);
    info.innerSum =
        inner.fault != FirmwareFault::None ? SumState::NotChecked : stateOf(inner.value == info.innerSumValue);
    describeUnpacked(file, image, info);
}

}  // namespace

LogoPlace findLogo(ByteView unpackedImage, const ContentRange& range)
{
    // The codec sees only the content range, so its offsets are relative to range.offset: a logo
    // at 0x20 in a range starting at 0x1000 lies at 0x1020 in the image.
    const codec::StreamPlace logo = codec::findLogo(unpackedImage.subspan(range.offset, range.length));
    // An end code in front of the header code leaves an empty stream: no place to show.
    if (logo.length() == 0)
        return {};
    return {true, range.offset + logo.offset(), logo.length()};
}

std::vector<LogoPlace> findStills(ByteView unpackedImage, const ContentRange& range)
{
    std::vector<LogoPlace> stills;
    // Offsets are shifted back to the whole image as in findLogo, keeping the codec's order.
    for (const codec::StreamPlace& still : codec::findStills(unpackedImage.subspan(range.offset, range.length)))
        stills.push_back({true, range.offset + still.offset(), still.length()});
    return stills;
}

FirmwareInfo inspectFirmware(ByteView file)
{
    FirmwareInfo info;
    // Containers are recognised first; only raw files are tried as 8202-family images.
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
        // An image of neither kind keeps kind Unknown and no sums, but its stills are still looked
        // for in its content range.
        info.logo = findLogo(file, firmwareContentRange(file));
        for (const LogoPlace& place : findStills(file, firmwareContentRange(file)))
            info.stills.push_back(StillFacts{place, StillArea::Content});
        break;
    }
    return info;
}

}  // namespace lumvo::firmware
