// The window's wording of previews. Offsets are shown in hexadecimal, as
// firmware tools and hex editors show them.
#include "ui/previewtexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cmath>

#include "ui/failuretext.h"
#include "ui/pictureinfo.h"

using namespace lumvo::engine;

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

// The translation context of the preview texts.
struct PreviewTexts {
    // Gives these free functions a tr() under the translation context "PreviewTexts".
    Q_DECLARE_TR_FUNCTIONS(PreviewTexts)
};

QString offsetText(qsizetype offset)
{
    // Uppercase hex padded to eight digits: 4096 gives "0x00001000". A longer number keeps all its
    // digits, because rightJustified does not truncate by default.
    return QStringLiteral("0x") + QString::number(qulonglong(offset), 16).toUpper().rightJustified(8, u'0');
}

QString percentText(double share)
{
    // One decimal: a share of 0.973 gives "97.3%".
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral("%");
}

QString quoted(const QString& text)
{
    // The quote marks go through tr as well, so a translation can use its own.
    return PreviewTexts::tr("“%1”").arg(text);
}

}  // namespace

// The captions of the new controls and of pending previews are fixed texts, translated under the
// same context.
QString resultPreviewToggleCaption()
{
    return PreviewTexts::tr("预览效果");
}

QString safeAreaToggleCaption()
{
    return PreviewTexts::tr("电视安全框");
}

QString editResultPreviewToggleCaption()
{
    return PreviewTexts::tr("预览压缩效果");
}

QString firmwareLogoPendingCaption()
{
    return PreviewTexts::tr("正在读取固件画面，请稍候...");
}

QString logoEncodingPendingCaption()
{
    return PreviewTexts::tr("正在生成播放机显示效果，请稍候...");
}

QString scaleEncodingPendingCaption(int scale)
{
    return PreviewTexts::tr("正在生成压缩值 [%1] 的效果，请稍候...").arg(scale);
}

QString displayAspectText(double aspect)
{
    // The known shapes are tried in this order. They lie far enough apart that at most one can be
    // within three percent.
    const struct {
        double ratio;
        const char* text;
    } known[] = {{4.0 / 3.0, "4:3"}, {16.0 / 9.0, "16:9"}, {1.0, "1:1"}};
    // A 720-pixel-wide TV picture holds some of the blanking beside the
    // picture, so its shape lies a few percent off the TV's 4:3 or 16:9.
    for (const auto& shape : known) {
        // A relative distance: 1.36 against 4:3 is off by 0.02 and gives "约 4:3"; 1.335 is off by
        // about 0.001 and gives "4:3".
        const double offBy = std::abs(aspect / shape.ratio - 1.0);
        if (offBy < 0.005)
            return QString::fromLatin1(shape.text);
        if (offBy < 0.03)
            return PreviewTexts::tr("约 %1").arg(QString::fromLatin1(shape.text));
    }
    // When no shape matches, 2.35 gives "2.35:1".
    return QString::number(aspect, 'f', 2) + QStringLiteral(":1");
}

QString psnrText(double psnr)
{
    if (!std::isfinite(psnr))
        return PreviewTexts::tr("无损");
    // Two decimals: 38.214 gives "38.21 dB".
    return QString::number(psnr, 'f', 2) + QStringLiteral(" dB");
}

FirmwareLogoStatusTexts firmwareLogoStatusTexts(const FirmwareLogoPreview& preview)
{
    FirmwareLogoStatusTexts texts;
    // Only the file name goes into the part text; the tooltip holds the whole path.
    const QString fileName = QFileInfo(preview.firmwarePath).fileName();
    texts.place = statusCaption(kFileCaption) + fileName;
    texts.placeToolTip = preview.firmwarePath;
    texts.dimensions = statusCaption(kDimensionsCaption);
    texts.size = statusCaption(kSizeCaption);
    // Without an extracted logo, the place is the file name and the dimensions and size stay bare
    // captions.
    if (!preview.extracted())
        return texts;
    if (!preview.logoOffsets.isEmpty()) {
        QStringList offsets;
        for (const qsizetype offset : preview.logoOffsets)
            offsets << offsetText(offset);
        // With several offsets the text shows the first one and the count; the tooltip lists them
        // all.
        texts.place =
            offsets.size() > 1
                ? PreviewTexts::tr(" 位 置：%1（共 %2 处） %3").arg(offsets.first()).arg(offsets.size()).arg(fileName)
                : PreviewTexts::tr(" 位 置：%1 %2").arg(offsets.first(), fileName);
        texts.placeToolTip =
            PreviewTexts::tr("%1\n画面位于 %2").arg(preview.firmwarePath, offsets.join(PreviewTexts::tr("、")));
    }
    const SequenceHeaderFacts& sequence = preview.still.facts.sequence;
    // Dimensions are added only for a positive width; otherwise the caption stays alone.
    if (sequence.horizontalSize > 0)
        texts.dimensions +=
            QString::number(sequence.horizontalSize) + QStringLiteral(" * ") + QString::number(sequence.verticalSize);
    // The size part counts the logo's own bytes. Its tooltip also gives the length of the unpacked
    // firmware.
    texts.size += kilobyteText(preview.logo.size()) + QStringLiteral(" KB");
    texts.sizeToolTip =
        PreviewTexts::tr("画面 %1 字节，解包后的固件 %2 字节").arg(preview.logo.size()).arg(preview.imageLength);
    return texts;
}

QString logoFiguresText(int scale, const QString& psnr, qsizetype streamBytes, qsizetype roomBytes)
{
    // A room of zero or less gives a share of 0 instead of a division by zero. 11352 of 11664
    // bytes gives 0.973, shown as 97.3%.
    const double share = roomBytes > 0 ? double(streamBytes) / double(roomBytes) : 0.0;
    return PreviewTexts::tr("比例 %1，PSNR %2，占原画面空间 %3（%4 / %5 字节）")
        .arg(scale)
        .arg(psnr, percentText(share))
        .arg(streamBytes)
        .arg(roomBytes);
}

QString softenedFitText(const SoftenedFit& softened)
{
    // Strength is a fraction, so 0.35 is shown as 35. SSIM keeps three decimals.
    return PreviewTexts::tr("为适应空间已柔化（强度 %1%，相对原图 PSNR %2，SSIM %3；不柔化最小 %4 字节）")
        .arg(qRound(softened.strength * 100))
        .arg(psnrText(softened.lumaPsnr))
        .arg(QString::number(softened.ssim, 'f', 3))
        .arg(softened.unsoftenedLength);
}

QString firmwareLogoCaption(const FirmwareLogoPreview& preview)
{
    const QString fileName = QFileInfo(preview.firmwarePath).fileName();
    // The checks run from the earliest failure: extraction first, then decoding, then the facts of
    // a decoded logo.
    if (!preview.extracted())
        return PreviewTexts::tr("无法显示%1的画面：%2").arg(quoted(fileName), failureText(preview.failure));
    if (!preview.still.decoded())
        return PreviewTexts::tr("%1的画面无法解码：%2").arg(quoted(fileName), preview.still.reason);
    const SequenceHeaderFacts& sequence = preview.still.facts.sequence;
    QString text = PreviewTexts::tr("原画面：%1 × %2，显示比例 %3，%4 字节")
                       .arg(sequence.horizontalSize)
                       .arg(sequence.verticalSize)
                       .arg(displayAspectText(sequence.displayAspectRatio()))
                       .arg(preview.logo.size());
    // As in the status bar: the first offset, with the count when there are several.
    if (!preview.logoOffsets.isEmpty())
        text += preview.logoOffsets.size() > 1
                    ? PreviewTexts::tr("，位于 %1 等 %2 处")
                          .arg(offsetText(preview.logoOffsets.first()))
                          .arg(preview.logoOffsets.size())
                    : PreviewTexts::tr("，位于 %1").arg(offsetText(preview.logoOffsets.first()));
    // Only a firmware with more than one still says which one this is.
    if (preview.stillCount > 1)
        text += PreviewTexts::tr("；固件中共有 %1 个画面，这是第 %2 个（设置页的“画面序号”）")
                    .arg(preview.stillCount)
                    .arg(preview.logoNumber);
    return text;
}

QString logoEncodingCaption(const EncodingPreview& preview, const QString& firmwarePath)
{
    const QString firmware = quoted(QFileInfo(firmwarePath).fileName());
    // Each status gets its own wording; Stopped gives an empty caption.
    switch (preview.status) {
    case EncodingPreviewStatus::Ready: {
        QString text = PreviewTexts::tr("换入%1后播放机显示的画面：%2")
                           .arg(firmware, logoFiguresText(preview.scale, psnrText(preview.psnr), preview.stream.size(),
                                                          preview.room));
        // The softening's figures follow only when the preview carries them.
        if (preview.softened)
            text += PreviewTexts::tr("；%1").arg(softenedFitText(*preview.softened));
        return text;
    }
    case EncodingPreviewStatus::TooLarge:
        // Too large: the caption gives the room, the number of trials and the last scale tried.
        return PreviewTexts::tr("画面太大，无法放入%1的原画面空间（%2 字节，试了 %3 次，最后比例 %4）")
            .arg(firmware)
            .arg(preview.room)
            .arg(preview.trials)
            .arg(preview.scale);
    case EncodingPreviewStatus::NotDecoded:
        return PreviewTexts::tr("新画面无法解码：%1").arg(preview.still.reason);
    case EncodingPreviewStatus::NotMeasured:
        return PreviewTexts::tr("无法计算新画面的PSNR：%1").arg(preview.qualityReason);
    case EncodingPreviewStatus::PictureMissing:
    // These three share one wording, followed by the failure's text.
    case EncodingPreviewStatus::ConversionFailed:
    case EncodingPreviewStatus::EncodingFailed:
        return PreviewTexts::tr("无法预览换画面效果：%1").arg(failureText(preview.failure));
    case EncodingPreviewStatus::Stopped:
        return {};
    }
    // Reached only for a value outside the listed statuses.
    return {};
}

QString scaleEncodingCaption(const EncodingPreview& preview)
{
    switch (preview.status) {
    case EncodingPreviewStatus::Ready:
        // The stream size is given both in kilobytes and in bytes: 2048 bytes gives 2 KB and 2048.
        return PreviewTexts::tr("压缩值 [%1] 的效果：%2 KB（%3 字节），PSNR %4")
            .arg(preview.scale)
            .arg(kilobyteText(preview.stream.size()))
            .arg(preview.stream.size())
            .arg(psnrText(preview.psnr));
    case EncodingPreviewStatus::NotDecoded:
        return PreviewTexts::tr("压缩后的画面无法解码：%1").arg(preview.still.reason);
    case EncodingPreviewStatus::NotMeasured:
        return PreviewTexts::tr("无法计算压缩后画面的PSNR：%1").arg(preview.qualityReason);
    case EncodingPreviewStatus::PictureMissing:
    case EncodingPreviewStatus::ConversionFailed:
    case EncodingPreviewStatus::EncodingFailed:
    // Unlike in the firmware caption, a stream that is too large gets the general wording here,
    // followed by its failure text.
    case EncodingPreviewStatus::TooLarge:
        return PreviewTexts::tr("无法预览压缩效果：%1").arg(failureText(preview.failure));
    case EncodingPreviewStatus::Stopped:
        return {};
    }
    return {};
}

}  // namespace lumvo::ui
