/*
 * Turns a logo stream's parsed header facts and a softened fit into the figures for --json and the
 * lines people read. Each JSON object and its matching line are built from the same fields, so
 * both report the same numbers. The lines are translated in the "LogoFacts" context, and their
 * values are filled in by one arg() call.
 */
#include "logofacts.h"

#include <QLocale>

using namespace lumvo::engine;

namespace lumvo::cli {

QJsonObject streamFactsJson(const StreamFacts& facts)
{
    const SequenceHeaderFacts& header = facts.sequence;
    // The picture rate goes out as picturesPerSecond of the header's value, not as the value
    // itself. The picture count is the size of the parsed picture list, and slices comes from
    // sliceCount().
    return {{QStringLiteral("width"), header.horizontalSize},
            {QStringLiteral("height"), header.verticalSize},
            {QStringLiteral("pelAspectRatio"), header.pelAspectRatio},
            {QStringLiteral("pictureRate"), picturesPerSecond(header.pictureRate)},
            {QStringLiteral("bitRate"), header.bitRate},
            {QStringLiteral("vbvBufferSize"), header.vbvBufferSize},
            {QStringLiteral("pictures"), int(facts.pictures.size())},
            {QStringLiteral("slices"), facts.sliceCount()}};
}

CliText streamFactsText(const StreamFacts& facts)
{
    const SequenceHeaderFacts& header = facts.sequence;
    const int pictures = int(facts.pictures.size());
    // The singular form is chosen only for exactly one picture, so zero pictures reads "0
    // pictures".
    const CliText text = pictures == 1 ? CliText::translate("LogoFacts", "%1x%2, %3 pictures/s, %4 picture")
                                       : CliText::translate("LogoFacts", "%1x%2, %3 pictures/s, %4 pictures");
    // 'g' with FloatingPointShortest prints the fewest digits that still read back as the same
    // number, so a rate of 25.0 prints as "25".
    return text.arg(QString::number(header.horizontalSize), QString::number(header.verticalSize),
                    QString::number(picturesPerSecond(header.pictureRate), 'g', QLocale::FloatingPointShortest),
                    QString::number(pictures));
}

QJsonObject softenedFacts(const SoftenedFit& softened)
{
    return {{QStringLiteral("strength"), softened.strength},
            {QStringLiteral("lumaPsnr"), softened.lumaPsnr},
            {QStringLiteral("ssim"), softened.ssim},
            {QStringLiteral("unsoftenedBytes"), softened.unsoftenedLength},
            {QStringLiteral("floorBytes"), softened.floorLength}};
}

CliText softenedText(const SoftenedFit& softened)
{
    // The strength runs from 0 to 1 and is shown as a rounded percentage, so 0.4 becomes "40".
    // PSNR keeps two decimals and SSIM three.
    return CliText::translate("LogoFacts",
                              "softened to fit (strength %1%, luma PSNR %2 dB, SSIM %3; %4 bytes unsoftened)")
        .arg(QString::number(qRound(softened.strength * 100)), QString::number(softened.lumaPsnr, 'f', 2),
             QString::number(softened.ssim, 'f', 3), QString::number(softened.unsoftenedLength));
}

}  // namespace lumvo::cli
