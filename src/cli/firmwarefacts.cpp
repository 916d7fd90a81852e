#include "firmwarefacts.h"

#include <QJsonValue>

namespace lumvo::cli {

namespace {

using lumvo::firmware::ImageKind;
using lumvo::firmware::SumState;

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

bool isFamily(ImageKind kind)
{
    return kind == ImageKind::Family8202Stored || kind == ImageKind::Family8202Unpacked;
}

}  // namespace

QString hexNumber(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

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
    facts.info = lumvo::firmware::inspectFirmware(lumvo::firmware::ByteView(data, std::size_t(file.size())));
    const auto& info = facts.info;
    facts.format = kindName(info.kind);
    if (isFamily(info.kind) && info.layout.mode != lumvo::firmware::family8202::Mode::None)
        facts.format = CliText::translate("FirmwareFacts", "%1 (mode %2)")
                           .arg(facts.format, QString::number(int(info.layout.mode)));
    if (info.fault != lumvo::firmware::FirmwareFault::None)
        facts.problem = QString::fromUtf8(lumvo::firmware::describeFault(info.fault));
    facts.checksumsHold =
        facts.problem.isEmpty() && info.outerSum != SumState::Wrong && info.innerSum != SumState::Wrong;

    facts.json.insert(QStringLiteral("format"), facts.format.english());
    facts.json.insert(QStringLiteral("checksum0x20"), sumName(info.outerSum));
    facts.json.insert(QStringLiteral("checksum0x40"), sumName(info.innerSum));
    facts.json.insert(QStringLiteral("checksumsHold"), facts.checksumsHold);
    if (!facts.problem.isEmpty())
        facts.json.insert(QStringLiteral("problem"), facts.problem);
    return facts;
}

}  // namespace lumvo::cli
