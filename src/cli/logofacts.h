// A logo stream's header facts for lines and JSON.
#pragma once

#include "clitext.h"

#include "engine/streamfacts.h"
#include "engine/trialencoder.h"

#include <QJsonObject>
#include <QString>

namespace lumvo::cli {

// width, height, pelAspectRatio, pictureRate, bitRate, vbvBufferSize, pictures, slices
QJsonObject streamFactsJson(const engine::StreamFacts& facts);

// "160x112, 25 pictures/s, 1 picture"
CliText streamFactsText(const engine::StreamFacts& facts);

// What the encoder gave up to fit a budget, for --json: the strength (0..1),
// luma PSNR and SSIM against the picture, the shortest plain and the
// shortest possible stream.
QJsonObject softenedFacts(const engine::SoftenedFit& softened);

// "softened to fit (strength 40%, luma PSNR 31.20 dB, SSIM 0.912; 2512 bytes unsoftened)"
CliText softenedText(const engine::SoftenedFit& softened);

}  // namespace lumvo::cli
