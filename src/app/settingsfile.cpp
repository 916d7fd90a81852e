// Lumvo.ini through SimpleIni. SimpleIni works on bytes here (no conversion):
// texts go in and come out in the system's 8-bit encoding, as the classic INI
// functions store them. The whole file is read, changed in memory and
// written back through a temporary file that is renamed into place.
#include "app/settingsfile.h"

// Bytes in, bytes out; the template code is compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QFile>
#include <string>

#include "engine/filebytes.h"

namespace {

// Loads the file into `ini`. A missing file is an empty INI file; a file that
// exists but cannot be read gives false.
bool loadIni(const QString& iniPath, CSimpleIniA& ini)
{
    QFile file(iniPath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return ini.LoadData(bytes.constData(), size_t(bytes.size())) >= 0;
}

}  // namespace

QString readSetting(const QString& iniPath, const QString& section, const QString& key)
{
    CSimpleIniA ini(false, false, false);
    if (!loadIni(iniPath, ini))
        return {};
    const QByteArray sectionBytes = section.toLocal8Bit();
    const QByteArray keyBytes = key.toLocal8Bit();
    const char* value = ini.GetValue(sectionBytes.constData(), keyBytes.constData(), nullptr);
    return value ? QString::fromLocal8Bit(value) : QString();
}

bool writeSetting(const QString& iniPath, const QString& section, const QString& key, const QString& value)
{
    CSimpleIniA ini(false, false, false);
    // A file that exists but cannot be read is not replaced: its other keys would be lost.
    if (!loadIni(iniPath, ini))
        return false;
    const QByteArray sectionBytes = section.toLocal8Bit();
    const QByteArray keyBytes = key.toLocal8Bit();
    const QByteArray valueBytes = value.toLocal8Bit();
    ini.SetSpaces(false);  // "key=value", as the classic INI functions write it
    if (ini.SetValue(sectionBytes.constData(), keyBytes.constData(), valueBytes.constData()) < 0)
        return false;
    std::string text;
    if (ini.Save(text, false) < 0)
        return false;
    return writeFileAtomically(iniPath, QByteArray(text.data(), qsizetype(text.size()))).ok();
}
