#include "firmwarefacts.h"

#include <QJsonValue>

namespace lumvo::cli {

namespace {

using lumvo::firmware::ImageKind;
using lumvo::firmware::SumState;

QString kindName(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Unknown:
        return QStringLiteral("unknown");
    case ImageKind::PackedContainer:
        return QStringLiteral("Lumvo container, packed");
    case ImageKind::UnpackedContainer:
        return QStringLiteral("Lumvo container, unpacked");
    case ImageKind::Family8202Stored:
        return QStringLiteral("8202-family image, stored");
    case ImageKind::Family8202Unpacked:
        return QStringLiteral("8202-family image, unpacked");
    }
    return QStringLiteral("unknown");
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

QString FirmwareFacts::checksumText() const
{
    if (!problem.isEmpty())
        return problem;
    if (info.outerSum == SumState::NotApplicable && info.innerSum == SumState::NotApplicable)
        return QStringLiteral("no checksums");
    return QStringLiteral("checksums %1").arg(checksumsHold ? QStringLiteral("hold") : QStringLiteral("wrong"));
}

FirmwareFacts firmwareFactsOf(const QByteArray& file)
{
    FirmwareFacts facts;
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.constData());
    facts.info = lumvo::firmware::inspectFirmware(lumvo::firmware::ByteView(data, std::size_t(file.size())));
    const auto& info = facts.info;
    facts.format = kindName(info.kind);
    if (isFamily(info.kind) && info.layout.mode != lumvo::firmware::family8202::Mode::None)
        facts.format += QStringLiteral(" (mode %1)").arg(int(info.layout.mode));
    if (info.fault != lumvo::firmware::FirmwareFault::None)
        facts.problem = QString::fromUtf8(lumvo::firmware::describeFault(info.fault));
    facts.checksumsHold =
        facts.problem.isEmpty() && info.outerSum != SumState::Wrong && info.innerSum != SumState::Wrong;

    facts.json.insert(QStringLiteral("format"), facts.format);
    facts.json.insert(QStringLiteral("checksum0x20"), sumName(info.outerSum));
    facts.json.insert(QStringLiteral("checksum0x40"), sumName(info.innerSum));
    facts.json.insert(QStringLiteral("checksumsHold"), facts.checksumsHold);
    if (!facts.problem.isEmpty())
        facts.json.insert(QStringLiteral("problem"), facts.problem);
    return facts;
}

}  // namespace lumvo::cli
