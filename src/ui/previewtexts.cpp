// The window's wording of previews. Offsets are shown in hexadecimal, as
// firmware tools and hex editors show them.
#include "ui/previewtexts.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

#include "engine/pictureinfo.h"
#include "ui/jobmessages.h"

using namespace lumvo::jobs;

namespace {

QString offsetText(qsizetype offset)
{
    return QStringLiteral("0x") + QString::number(qulonglong(offset), 16).toUpper().rightJustified(8, u'0');
}

QString percentText(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral("%");
}

QString quoted(const QString& text)
{
    return QStringLiteral("“") + text + QStringLiteral("”");
}

}  // namespace

QString resultPreviewToggleCaption()
{
    return QStringLiteral("预览效果");
}

QString safeAreaToggleCaption()
{
    return QStringLiteral("电视安全框");
}

QString editResultPreviewToggleCaption()
{
    return QStringLiteral("预览压缩效果");
}

QString firmwareLogoPendingCaption()
{
    return QStringLiteral("正在读取固件画面，请稍候...");
}

QString logoEncodingPendingCaption()
{
    return QStringLiteral("正在生成播放机显示效果，请稍候...");
}

QString scaleEncodingPendingCaption(int scale)
{
    return QStringLiteral("正在生成压缩值 [%1] 的效果，请稍候...").arg(scale);
}

QString displayAspectText(double aspect)
{
    const struct {
        double ratio;
        const char* text;
    } known[] = {{4.0 / 3.0, "4:3"}, {16.0 / 9.0, "16:9"}, {1.0, "1:1"}};
    // A 720-pixel-wide TV picture holds some of the blanking beside the
    // picture, so its shape lies a few percent off the TV's 4:3 or 16:9.
    for (const auto& shape : known) {
        const double offBy = std::abs(aspect / shape.ratio - 1.0);
        if (offBy < 0.005)
            return QString::fromLatin1(shape.text);
        if (offBy < 0.03)
            return QStringLiteral("约 ") + QString::fromLatin1(shape.text);
    }
    return QString::number(aspect, 'f', 2) + QStringLiteral(":1");
}

QString psnrText(double psnr)
{
    if (!std::isfinite(psnr))
        return QStringLiteral("无损");
    return QString::number(psnr, 'f', 2) + QStringLiteral(" dB");
}

FirmwareLogoStatusTexts firmwareLogoStatusTexts(const FirmwareLogoPreview& preview)
{
    FirmwareLogoStatusTexts texts;
    const QString fileName = QFileInfo(preview.firmwarePath).fileName();
    texts.place = kFileCaption.toString() + fileName;
    texts.placeToolTip = preview.firmwarePath;
    texts.dimensions = kDimensionsCaption.toString();
    texts.size = kSizeCaption.toString();
    if (!preview.extracted())
        return texts;
    if (!preview.logoOffsets.isEmpty()) {
        QStringList offsets;
        for (const qsizetype offset : preview.logoOffsets)
            offsets << offsetText(offset);
        texts.place = QStringLiteral(" 位 置：") + offsets.first() +
                      (offsets.size() > 1 ? QStringLiteral("（共 %1 处）").arg(offsets.size()) : QString()) +
                      QStringLiteral(" ") + fileName;
        texts.placeToolTip =
            QStringLiteral("%1\n画面位于 %2").arg(preview.firmwarePath, offsets.join(QStringLiteral("、")));
    }
    const SequenceHeaderFacts& sequence = preview.still.facts.sequence;
    if (sequence.horizontalSize > 0)
        texts.dimensions +=
            QString::number(sequence.horizontalSize) + QStringLiteral(" * ") + QString::number(sequence.verticalSize);
    texts.size += kilobyteText(preview.logo.size()) + QStringLiteral(" KB");
    texts.sizeToolTip =
        QStringLiteral("画面 %1 字节，解包后的固件 %2 字节").arg(preview.logo.size()).arg(preview.imageLength);
    return texts;
}

QString logoFiguresText(int scale, const QString& psnr, qsizetype streamBytes, qsizetype roomBytes)
{
    const double share = roomBytes > 0 ? double(streamBytes) / double(roomBytes) : 0.0;
    return QStringLiteral("比例 %1，PSNR %2，占原画面空间 %3（%4 / %5 字节）")
        .arg(scale)
        .arg(psnr, percentText(share))
        .arg(streamBytes)
        .arg(roomBytes);
}

QString firmwareLogoCaption(const FirmwareLogoPreview& preview)
{
    const QString fileName = QFileInfo(preview.firmwarePath).fileName();
    if (!preview.extracted())
        return QStringLiteral("无法显示%1的画面：").arg(quoted(fileName)) + failureText(preview.failure);
    if (!preview.still.decoded())
        return QStringLiteral("%1的画面无法解码：").arg(quoted(fileName)) + preview.still.reason;
    const SequenceHeaderFacts& sequence = preview.still.facts.sequence;
    QString text = QStringLiteral("原画面：%1 × %2，显示比例 %3，%4 字节")
                       .arg(sequence.horizontalSize)
                       .arg(sequence.verticalSize)
                       .arg(displayAspectText(sequence.displayAspectRatio()))
                       .arg(preview.logo.size());
    if (!preview.logoOffsets.isEmpty())
        text +=
            QStringLiteral("，位于 ") + offsetText(preview.logoOffsets.first()) +
            (preview.logoOffsets.size() > 1 ? QStringLiteral(" 等 %1 处").arg(preview.logoOffsets.size()) : QString());
    return text;
}

QString logoEncodingCaption(const EncodingPreview& preview, const QString& firmwarePath)
{
    const QString firmware = quoted(QFileInfo(firmwarePath).fileName());
    switch (preview.status) {
    case EncodingPreviewStatus::Ready:
        return QStringLiteral("换入%1后播放机显示的画面：").arg(firmware) +
               logoFiguresText(preview.scale, psnrText(preview.psnr), preview.stream.size(), preview.room);
    case EncodingPreviewStatus::TooLarge:
        return QStringLiteral("画面太大，无法放入%1的原画面空间（%2 字节，试了 %3 次，最后比例 %4）")
            .arg(firmware)
            .arg(preview.room)
            .arg(preview.trials)
            .arg(preview.scale);
    case EncodingPreviewStatus::NotDecoded:
        return QStringLiteral("新画面无法解码：") + preview.still.reason;
    case EncodingPreviewStatus::NotMeasured:
        return QStringLiteral("无法计算新画面的PSNR：") + preview.qualityReason;
    case EncodingPreviewStatus::PictureMissing:
    case EncodingPreviewStatus::ConversionFailed:
    case EncodingPreviewStatus::EncodingFailed:
        return QStringLiteral("无法预览换画面效果：") + failureText(preview.failure);
    case EncodingPreviewStatus::Stopped:
        return {};
    }
    return {};
}

QString scaleEncodingCaption(const EncodingPreview& preview)
{
    switch (preview.status) {
    case EncodingPreviewStatus::Ready:
        return QStringLiteral("压缩值 [%1] 的效果：%2 KB（%3 字节），PSNR %4")
            .arg(preview.scale)
            .arg(kilobyteText(preview.stream.size()))
            .arg(preview.stream.size())
            .arg(psnrText(preview.psnr));
    case EncodingPreviewStatus::NotDecoded:
        return QStringLiteral("压缩后的画面无法解码：") + preview.still.reason;
    case EncodingPreviewStatus::NotMeasured:
        return QStringLiteral("无法计算压缩后画面的PSNR：") + preview.qualityReason;
    case EncodingPreviewStatus::PictureMissing:
    case EncodingPreviewStatus::ConversionFailed:
    case EncodingPreviewStatus::EncodingFailed:
    case EncodingPreviewStatus::TooLarge:
        return QStringLiteral("无法预览压缩效果：") + failureText(preview.failure);
    case EncodingPreviewStatus::Stopped:
        return {};
    }
    return {};
}
