// The settings file Lumvo.ini: a standard INI file read and written one key
// at a time. Section, key and value texts are stored in the system's 8-bit
// encoding, so the file reads the same in any plain INI reader.
#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "engine/fittingchoices.h"

namespace lumvo::app {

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

// Every section and key of Lumvo.ini beside the list files' places, in one
// place. [保存文件] 保存文件目录: the folder C arrays are saved to, with its
// trailing separator. [数组] 数组名: the edit page's array name.
inline constexpr QStringView kSaveFolderSection = u"保存文件";
inline constexpr QStringView kSaveFolderKey = u"保存文件目录";
inline constexpr QStringView kArraySection = u"数组";
inline constexpr QStringView kArrayNameKey = u"数组名";
// [文件图片] 图片目录: where Open Directory scanned for pictures, with its
// trailing separator; the typed-name search reads it back.
inline constexpr QStringView kPictureFolderSection = u"文件图片";
inline constexpr QStringView kPictureFolderKey = u"图片目录";
// [Interface] Language: the language the user chose (app/language.h).
inline constexpr QStringView kLanguageSection = u"Interface";
inline constexpr QStringView kLanguageKey = u"Language";

// The replacement's own settings (not among the specified keys): section
// "换画面设置", keys "匹配原画面", "精确填满" and "放不下时柔化" ("1" or
// "0") and "缩放方式" ("保持比例", "填满裁切" or "拉伸"). A missing or
// unknown value reads as FittingChoices' default; the scale and trial
// choices are the window's specified edits and are not stored here.
inline constexpr QStringView kLogoFittingSection = u"换画面设置";

engine::FittingChoices readLogoFittingSettings(const QString& iniPath);
bool writeLogoFittingSettings(const QString& iniPath, const engine::FittingChoices& settings);

}  // namespace lumvo::app
