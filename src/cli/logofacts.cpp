#include "logofacts.h"

namespace lumvo::cli {

QJsonObject streamFactsJson(const StreamFacts& facts)
{
    const SequenceHeaderFacts& header = facts.sequence;
    return {{QStringLiteral("width"), header.horizontalSize},
            {QStringLiteral("height"), header.verticalSize},
            {QStringLiteral("pelAspectRatio"), header.pelAspectRatio},
            {QStringLiteral("pictureRate"), picturesPerSecond(header.pictureRate)},
            {QStringLiteral("bitRate"), header.bitRate},
            {QStringLiteral("vbvBufferSize"), header.vbvBufferSize},
            {QStringLiteral("pictures"), int(facts.pictures.size())},
            {QStringLiteral("slices"), facts.sliceCount()}};
}

QString streamFactsText(const StreamFacts& facts)
{
    const SequenceHeaderFacts& header = facts.sequence;
    const int pictures = int(facts.pictures.size());
    return QStringLiteral("%1x%2, %3 pictures/s, %4 %5")
        .arg(header.horizontalSize)
        .arg(header.verticalSize)
        .arg(picturesPerSecond(header.pictureRate))
        .arg(pictures)
        .arg(pictures == 1 ? QStringLiteral("picture") : QStringLiteral("pictures"));
}

}  // namespace lumvo::cli
