// The settings file Lumvo.ini: a standard INI file read and written one key
// at a time. Section, key and value texts are stored in the system's 8-bit
// encoding, so the file reads the same in any plain INI reader.
#pragma once

#include <QString>

// The value of `key` in `section` of the INI file at iniPath; the empty text
// when the file, the section or the key is missing.
QString readSetting(const QString& iniPath, const QString& section, const QString& key);

// Sets `key` in `section` to `value`, creating the file, section or key as
// needed and keeping every other section and key. The file is replaced
// atomically: on failure (false) the earlier file stays whole.
bool writeSetting(const QString& iniPath, const QString& section, const QString& key, const QString& value);
