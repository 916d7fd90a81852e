/*
 * Turns the firmware library's inspection of a file's bytes into the command line's words and a
 * JSON object. firmwareFactsOf runs inspectFirmware once, names the format (adding the 8202 mode
 * where one is set) and takes the library's fault description as the problem. It then decides
 * checksumsHold from that problem and both sum states, and checksumText words that verdict. The
 * JSON gets the family's sums, texts and module table only for 8202-family kinds, and stills for
 * any kind that has them. stillPlaceText and hexNumber are also used by the info command's summary
 * lines.
 */
#include "firmwarefacts.h"

#include <QJsonArray>
#include <QJsonValue>

namespace lumvo::cli {

namespace {

using lumvo::firmware::ImageKind;
using lumvo::firmware::SumState;

// Each listed kind has its own translated name; the return after the switch gives "unknown" for
// any value outside the listed enumerators.
CliText kindName(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Unknown:
        return CliText::translate("FirmwareFacts", "unknown");
    case ImageKind::PackedContainer:
        return CliText::translate("FirmwareFacts", "Lumvo container, packed");
    case ImageKind::UnpackedContainer:
        return CliText::translate("FirmwareFacts", "Lumvo container, unpacked");
    case ImageKind::Family8202Stored:
        return CliText::translate("FirmwareFacts", "8202-family image, stored");
    case ImageKind::Family8202Unpacked:
        return CliText::translate("FirmwareFacts", "8202-family image, unpacked");
    }
    return CliText::translate("FirmwareFacts", "unknown");
}

// Fixed strings, not translated, so the JSON carries the same words whatever the user's language;
// NotChecked is written as "not set".
QString sumName(SumState state)
{
    switch (state) {
    case SumState::NotApplicable:
        return QStringLiteral("none");
    case SumState::Holds:
        return QStringLiteral("holds");
    case SumState::Wrong:
        return QStringLiteral("wrong");
    case SumState::NotChecked:
        return QStringLiteral("not set");
    }
    return QStringLiteral("none");
}

// Both the stored and the unpacked 8202 kinds count, so family facts are reported for either.
bool isFamily(ImageKind kind)
{
    return kind == ImageKind::Family8202Stored || kind == ImageKind::Family8202Unpacked;
}

QString stillAreaName(lumvo::firmware::StillArea area)
{
    switch (area) {
    case lumvo::firmware::StillArea::Content:
        return QStringLiteral("content");
    case lumvo::firmware::StillArea::HeaderArea:
        return QStringLiteral("header area");
    case lumvo::firmware::StillArea::RawSlot:
        return QStringLiteral("raw slot");
    case lumvo::firmware::StillArea::Module:
        return QStringLiteral("module");
    }
    return QStringLiteral("content");
}

// One object per module, indexed from 0 in table order. The name appears only when slotName gives
// one for that index, and "crc" only for deflated modules, from trailerHolds. Offsets are hex
// strings and lengths plain numbers.
QJsonArray moduleTableJson(const lumvo::firmware::FirmwareInfo& info)
{
    QJsonArray entries;
    for (std::size_t k = 0; k < info.modules.size(); ++k) {
        const lumvo::firmware::ModuleFacts& module = info.modules[k];
        QJsonObject slot;
        slot.insert(QStringLiteral("index"), qint64(k));
        const std::string_view name = lumvo::firmware::family8202::slotName(k);
        if (!name.empty())
            slot.insert(QStringLiteral("name"), QString::fromLatin1(name.data(), qsizetype(name.size())));
        slot.insert(QStringLiteral("storage"), module.raw ? QStringLiteral("raw") : QStringLiteral("deflated"));
        slot.insert(QStringLiteral("offset"), hexNumber(qint64(module.storedOffset)));
        slot.insert(QStringLiteral("storedBytes"), qint64(module.storedLength));
        slot.insert(QStringLiteral("inflatedBytes"), qint64(module.inflatedLength));
        if (!module.raw)
            slot.insert(QStringLiteral("crc"), module.trailerHolds ? QStringLiteral("good") : QStringLiteral("bad"));
        slot.insert(QStringLiteral("holdsStill"), module.holdsStill);
        entries.append(slot);
    }
    return entries;
}

// slot and offsetInSlot appear only when the still lies in a slot (slot differs from kNoSlot), and
// width and height only when width is above zero.
QJsonArray stillsJson(const lumvo::firmware::FirmwareInfo& info)
{
    QJsonArray stills;
    for (const lumvo::firmware::StillFacts& still : info.stills) {
        QJsonObject entry;
        entry.insert(QStringLiteral("area"), stillAreaName(still.area));
        if (still.slot != lumvo::firmware::family8202::kNoSlot) {
            entry.insert(QStringLiteral("slot"), qint64(still.slot));
            entry.insert(QStringLiteral("offsetInSlot"), hexNumber(qint64(still.offsetInSlot)));
        }
        entry.insert(QStringLiteral("offset"), hexNumber(qint64(still.place.offset)));
        entry.insert(QStringLiteral("bytes"), qint64(still.place.length));
        if (still.width > 0) {
            entry.insert(QStringLiteral("width"), still.width);
            entry.insert(QStringLiteral("height"), still.height);
        }
        stills.append(entry);
    }
    return stills;
}

}  // namespace

// The slot is its number, with the name in parentheses when slotName gives one, e.g. slot 3 named
// ap1 becomes "3 (ap1)". Only the raw-slot and module areas use it; content and header area ignore
// the slot.
CliText stillPlaceText(const lumvo::firmware::StillFacts& still)
{
    using lumvo::firmware::StillArea;
    const std::string_view name = lumvo::firmware::family8202::slotName(still.slot);
    const QString slot = name.empty()
                             ? QString::number(still.slot)
                             : QStringLiteral("%1 (%2)").arg(QString::number(still.slot),
                                                             QString::fromLatin1(name.data(), qsizetype(name.size())));
    switch (still.area) {
    case StillArea::Content:
        return CliText::translate("FirmwareFacts", "in the content");
    case StillArea::HeaderArea:
        return CliText::translate("FirmwareFacts", "in the header area");
    case StillArea::RawSlot:
        return CliText::translate("FirmwareFacts", "in the raw slot %1").arg(slot);
    case StillArea::Module:
        return CliText::translate("FirmwareFacts", "in module %1").arg(slot);
    }
    return CliText::translate("FirmwareFacts", "in the content");
}

// Lower-case digits without padding: 6699 gives "0x1a2b".
QString hexNumber(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// A problem always wins, since checksumsHold is then false anyway and the library's words say
// more. "no checksums" needs both sums to be NotApplicable; otherwise the verdict follows
// checksumsHold.
CliText FirmwareFacts::checksumText() const
{
    if (!problem.isEmpty())
        return CliText::verbatim(problem);
    if (info.outerSum == SumState::NotApplicable && info.innerSum == SumState::NotApplicable)
        return CliText::translate("FirmwareFacts", "no checksums");
    return checksumsHold ? CliText::translate("FirmwareFacts", "checksums hold")
                         : CliText::translate("FirmwareFacts", "checksums wrong");
}

FirmwareFacts firmwareFactsOf(const QByteArray& file)
{
    FirmwareFacts facts;
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.constData());
    // inspectFirmware reads the bytes of the QByteArray, whose size is taken as the view's length.
    facts.info = lumvo::firmware::inspectFirmware(lumvo::firmware::ByteView(data, std::size_t(file.size())));
    const auto& info = facts.info;
    facts.format = kindName(info.kind);
    // The mode is appended only for family kinds with a mode, e.g. "8202-family image, stored
    // (mode 2)".
    if (isFamily(info.kind) && info.layout.mode != lumvo::firmware::family8202::Mode::None)
        facts.format = CliText::translate("FirmwareFacts", "%1 (mode %2)")
                           .arg(facts.format, QString::number(int(info.layout.mode)));
    if (info.fault != lumvo::firmware::FirmwareFault::None)
        facts.problem = QString::fromUtf8(lumvo::firmware::describeFault(info.fault));
    // Only an explicit Wrong fails a sum: outer Holds with inner NotChecked and no fault gives
    // true, while any fault gives false even if both sums hold.
    facts.checksumsHold =
        facts.problem.isEmpty() && info.outerSum != SumState::Wrong && info.innerSum != SumState::Wrong;

    // english() keeps the JSON format name the same in every language, while facts.format stays
    // translated for the summary.
    facts.json.insert(QStringLiteral("format"), facts.format.english());
    facts.json.insert(QStringLiteral("checksum0x20"), sumName(info.outerSum));
    facts.json.insert(QStringLiteral("checksum0x40"), sumName(info.innerSum));
    facts.json.insert(QStringLiteral("checksumsHold"), facts.checksumsHold);
    if (!facts.problem.isEmpty())
        facts.json.insert(QStringLiteral("problem"), facts.problem);
    // The detail is written on its own, even when no fault was reported.
    if (!info.faultDetail.empty())
        facts.json.insert(QStringLiteral("problemDetail"), QString::fromStdString(info.faultDetail));
    if (isFamily(info.kind)) {
        if (info.layout.mode != lumvo::firmware::family8202::Mode::None)
            facts.json.insert(QStringLiteral("mode"), int(info.layout.mode));
        // The value at 0x20 is written only for the stored kind; the value at 0x40 is written for
        // both family kinds, as in the summary lines.
        if (info.kind == ImageKind::Family8202Stored)
            facts.json.insert(QStringLiteral("checksum0x20Value"), hexNumber(info.outerSumValue));
        facts.json.insert(QStringLiteral("checksum0x40Value"), hexNumber(info.innerSumValue));
        facts.json.insert(QStringLiteral("version"), QString::fromStdString(info.versionText));
        facts.json.insert(QStringLiteral("customer"), QString::fromStdString(info.customerText));
        if (info.hasModuleTable) {
            QJsonObject table;
            table.insert(QStringLiteral("offset"), hexNumber(qint64(info.tableOffset)));
            table.insert(QStringLiteral("slots"), moduleTableJson(info));
            facts.json.insert(QStringLiteral("moduleTable"), table);
        }
    }
    // Stills are reported for any kind, not only the 8202 family.
    if (!info.stills.empty())
        facts.json.insert(QStringLiteral("stills"), stillsJson(info));
    return facts;
}

}  // namespace lumvo::cli
