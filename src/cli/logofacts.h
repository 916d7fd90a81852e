// A logo stream's header facts for lines and JSON.
#pragma once

#include "clitext.h"

#include "engine/streamfacts.h"

#include <QJsonObject>
#include <QString>

namespace lumvo::cli {

// width, height, pelAspectRatio, pictureRate, bitRate, vbvBufferSize, pictures, slices
QJsonObject streamFactsJson(const StreamFacts& facts);

// "160x112, 25 pictures/s, 1 picture"
CliText streamFactsText(const StreamFacts& facts);

}  // namespace lumvo::cli
