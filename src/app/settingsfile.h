// The settings file Lumvo.ini: a standard INI file read and written one key
// at a time. Section, key and value texts are stored in the system's 8-bit
// encoding, so the file reads the same in any plain INI reader.
#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "engine/stockmatch.h"

// The value of `key` in `section` of the INI file at iniPath; the empty text
// when the file, the section or the key is missing.
QString readSetting(const QString& iniPath, const QString& section, const QString& key);

// Sets `key` in `section` to `value`, creating the file, section or key as
// needed and keeping every other section and key. The file is replaced
// atomically: on failure (false) the earlier file stays whole.
bool writeSetting(const QString& iniPath, const QString& section, const QString& key, const QString& value);

// Sets several keys of one section in one atomic replacement of the file.
bool writeSettings(const QString& iniPath, const QString& section,
                   const QList<std::pair<QString, QString>>& keysAndValues);

// The replacement's own settings (not among the specified keys): section
// "换画面设置", keys "匹配原画面", "精确填满" and "放不下时柔化" ("1" or
// "0") and "缩放方式" ("保持比例", "填满裁切" or "拉伸"). A missing or
// unknown value reads as the default: all on, proportions kept.
inline constexpr QStringView kLogoFittingSection = u"换画面设置";

struct LogoFittingSettings {
    bool matchStock = true;
    StockFit stockFit = StockFit::KeepProportions;
    bool exactBudget = true;
    // With exactBudget: soften a picture that is too large for the room.
    bool softenToFit = true;

    friend bool operator==(const LogoFittingSettings&, const LogoFittingSettings&) = default;
};

LogoFittingSettings readLogoFittingSettings(const QString& iniPath);
bool writeLogoFittingSettings(const QString& iniPath, const LogoFittingSettings& settings);
