// Every word the window says about a preview: the captions under the
// pictures, the status-bar texts of a firmware's logo, the loaded firmware
// and the new controls' captions. The preview handlers show what these
// return and never word a text themselves.
#pragma once

#include <QString>

#include "jobs/previewjob.h"

namespace lumvo::ui {

// Captions of the new controls.
QString resultPreviewToggleCaption();      // 预览效果
QString safeAreaToggleCaption();           // 电视安全框
QString editResultPreviewToggleCaption();  // 预览压缩效果

// Captions while a preview is being made.
QString firmwareLogoPendingCaption();
QString logoEncodingPendingCaption();
QString scaleEncodingPendingCaption(int scale);

// The status-bar texts of a firmware's logo, parts 0 to 2: where the logo
// lies in which file, its size in pixels and its bytes; each part's tooltip
// says it in full.
struct FirmwareLogoStatusTexts {
    QString place;
    QString placeToolTip;
    QString dimensions;
    QString size;
    QString sizeToolTip;
};
FirmwareLogoStatusTexts firmwareLogoStatusTexts(const lumvo::jobs::FirmwareLogoPreview& preview);

// The caption under a firmware's logo: its facts, or why it cannot be shown.
QString firmwareLogoCaption(const lumvo::jobs::FirmwareLogoPreview& preview);

// The caption under a picture encoded for the loaded firmware: the scale,
// the PSNR and the share of the old logo's bytes, or why it cannot be
// replaced. firmwarePath names the loaded firmware.
QString logoEncodingCaption(const lumvo::jobs::EncodingPreview& preview, const QString& firmwarePath);

// A fitted logo's figures: "比例 6，PSNR 38.21 dB，占原画面空间 97.3%（11352 /
// 11664 字节）"; psnr is said in words already (psnrText or why it is missing).
QString logoFiguresText(int scale, const QString& psnr, qsizetype streamBytes, qsizetype roomBytes);

// "为适应空间已柔化（…）" with the softening's figures: how far, the luma PSNR
// and SSIM against the picture, the shortest stream without softening.
QString softenedFitText(const engine::SoftenedFit& softened);

// The caption under a picture encoded at the compression slider's scale.
QString scaleEncodingCaption(const lumvo::jobs::EncodingPreview& preview);

// The display aspect ratio in words: "4:3", "16:9", "1:1" when it is one of
// them (within half a percent), "约 4:3" and so on within three percent,
// else the ratio with two decimals and ":1".
QString displayAspectText(double aspect);

// The PSNR in dB with two decimals; "无损" (lossless) when the pictures are equal.
QString psnrText(double psnr);

}  // namespace lumvo::ui
