// Wording of lib02L.dll --info. Numbers are shown in hexadecimal, as the
// offsets of the formats are written everywhere else.
#include "lib02linfo.h"

#include "firmware/filestore.h"

#include <algorithm>
#include <sstream>

namespace lumvo::firmware {

namespace {

// Lower-case hexadecimal with a 0x prefix: 4096 gives "0x1000" and 0 gives "0x0".
std::string hex(std::uint64_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// The switch names each ImageKind. The trailing return covers a value outside the enumerators.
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
        return "8202-family image, unpacked by lib02L.dll (modules inflated, layout record behind)";
    }
    return "unknown";
}

// A value outside the enumerators reads as "not checked", the same as NotChecked.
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

// A slot whose name is empty prints as "module 3"; a slot named "abc" prints as "module 3 (abc)".
std::string slotLabel(std::size_t slot)
{
    const std::string_view name = family8202::slotName(slot);
    return "module " + std::to_string(slot) + (name.empty() ? "" : " (" + std::string(name) + ")");
}

// A raw slot gives the still's offset within the slot. A module gives its offset within the
// inflated bytes.
std::string stillPlace(const StillFacts& still)
{
    switch (still.area) {
    case StillArea::Content:
        return "content";
    case StillArea::HeaderArea:
        return "header area";
    case StillArea::RawSlot:
        return "raw slot, " + slotLabel(still.slot) + " at " + hex(still.offsetInSlot);
    case StillArea::Module:
        return slotLabel(still.slot) + " at " + hex(still.offsetInSlot) + " of its inflated bytes";
    }
    return "content";
}

// When the table exists, writes one line per slot, numbered from zero. Without a table it writes a
// single line saying none was found.
void writeModules(std::ostringstream& text, const FirmwareInfo& info)
{
    if (!info.hasModuleTable) {
        text << "module table: none found (the content is kept as one piece)\n";
        return;
    }
    text << "module table: offset " << hex(info.tableOffset) << ", " << info.modules.size() << " slots\n";
    for (std::size_t k = 0; k < info.modules.size(); ++k) {
        const ModuleFacts& module = info.modules[k];
        text << slotLabel(k) << ": ";
        if (module.raw)
            text << "raw, " << hex(module.storedLength) << " bytes at " << hex(module.storedOffset);
        else
            text << "deflated, stored " << hex(module.storedLength) << " at " << hex(module.storedOffset)
                 << ", inflated " << hex(module.inflatedLength) << ", CRC " << (module.trailerHolds ? "good" : "bad");
        // A slot is marked as the logo's when a logo was found and one of that slot's stills
        // starts at the logo's offset. Otherwise a slot holding any still is marked "still".
        const bool holdsLogo = std::any_of(info.stills.begin(), info.stills.end(), [&](const StillFacts& still) {
            return still.slot == k && still.place.offset == info.logo.offset && info.logo.found;
        });
        if (holdsLogo)
            text << ", logo";
        else if (module.holdsStill)
            text << ", still";
        text << '\n';
    }
}

}  // namespace

// The kind decides which lines appear. The family and container kinds get different checksum
// lines, and an unknown kind gets none.
std::string formatFirmwareInfo(const FirmwareInfo& info, std::uint64_t fileLength)
{
    const bool family = info.kind == ImageKind::Family8202Stored || info.kind == ImageKind::Family8202Unpacked;
    const bool container = info.kind == ImageKind::PackedContainer || info.kind == ImageKind::UnpackedContainer;
    std::ostringstream text;
    text << "kind: " << kindText(info.kind) << '\n';
    if (family && info.layout.mode != family8202::Mode::None)
        text << "mode: " << static_cast<std::uint32_t>(info.layout.mode) << '\n';
    if (family && !info.versionText.empty())
        text << "version: " << info.versionText << '\n';
    if (family && !info.customerText.empty())
        text << "customer: " << info.customerText << '\n';
    text << "file length: " << hex(fileLength) << '\n';
    if (family && info.layout.storedEnd != 0) {
        text << "plain content end (L): " << hex(info.layout.plainEnd) << '\n';
        text << "stored content end (E): " << hex(info.layout.storedEnd) << '\n';
    }
    // Only the stored form shows the outer sum's value. The unpacked form shows its state alone,
    // while both forms show the inner value.
    if (info.kind == ImageKind::Family8202Stored) {
        text << "outer sum at 0x20: " << sumText(info.outerSum) << " (" << hex(info.outerSumValue) << ")\n";
        text << "inner sum at 0x40: " << sumText(info.innerSum) << " (" << hex(info.innerSumValue) << ")\n";
    } else if (family) {
        text << "outer sum at 0x20: " << sumText(info.outerSum) << '\n';
        text << "inner sum at 0x40: " << sumText(info.innerSum) << " (" << hex(info.innerSumValue) << ")\n";
    } else if (container) {
        text << "stored-body CRC at 0x20: " << sumText(info.outerSum) << '\n';
        text << "unpacked-body CRC at 0x40: " << sumText(info.innerSum) << '\n';
    }
    // The module section is written when a table was found, or when there was no fault, so that a
    // missing table is stated. A fault with no table leaves only the problem line.
    if (family && (info.hasModuleTable || info.fault == FirmwareFault::None))
        writeModules(text, info);
    if (info.fault != FirmwareFault::None)
        text << "problem: " << describeFault(info.fault) << (info.faultDetail.empty() ? "" : ": ") << info.faultDetail
             << '\n';
    // Stills are numbered from 1, unlike module slots; the size is shown only when the width is
    // known.
    for (std::size_t k = 0; k < info.stills.size(); ++k) {
        const StillFacts& still = info.stills[k];
        text << "still " << k + 1 << ": " << stillPlace(still) << ", offset " << hex(still.place.offset) << ", length "
             << hex(still.place.length);
        if (still.width > 0)
            text << ", " << still.width << " x " << still.height;
        text << '\n';
    }
    if (info.logo.found)
        text << "logo: offset " << hex(info.logo.offset) << ", length " << hex(info.logo.length)
             << " (in the unpacked form)\n";
    else
        text << "logo: not found\n";
    return text.str();
}

// Only an unreadable file counts as a failure. Any content that is read gets a report, and faults
// found inside it appear as its problem line.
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
