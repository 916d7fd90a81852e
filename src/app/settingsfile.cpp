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

using namespace lumvo::engine;

namespace lumvo::app {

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
    return writeSettings(iniPath, section, {{key, value}});
}

bool writeSettings(const QString& iniPath, const QString& section,
                   const QList<std::pair<QString, QString>>& keysAndValues)
{
    CSimpleIniA ini(false, false, false);
    // A file that exists but cannot be read is not replaced: its other keys would be lost.
    if (!loadIni(iniPath, ini))
        return false;
    const QByteArray sectionBytes = section.toLocal8Bit();
    ini.SetSpaces(false);  // "key=value", as the classic INI functions write it
    for (const auto& [key, value] : keysAndValues) {
        const QByteArray keyBytes = key.toLocal8Bit();
        const QByteArray valueBytes = value.toLocal8Bit();
        if (ini.SetValue(sectionBytes.constData(), keyBytes.constData(), valueBytes.constData()) < 0)
            return false;
    }
    std::string text;
    if (ini.Save(text, false) < 0)
        return false;
    return writeFileAtomically(iniPath, QByteArray(text.data(), qsizetype(text.size()))).ok();
}

namespace {

constexpr QStringView kMatchStockKey = u"匹配原画面";
constexpr QStringView kStockFitKey = u"缩放方式";
constexpr QStringView kExactBudgetKey = u"精确填满";
constexpr QStringView kSoftenToFitKey = u"放不下时柔化";

// The stored words of the fit modes, in the order of StockFit.
constexpr std::pair<StockFit, QStringView> kStockFitWords[] = {
    {StockFit::KeepProportions, u"保持比例"},
    {StockFit::FillAndCrop, u"填满裁切"},
    {StockFit::Stretch, u"拉伸"},
};

bool switchValue(const QString& text, bool fallback)
{
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return fallback;
}

QString switchText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

FittingChoices readLogoFittingSettings(const QString& iniPath)
{
    const QString section = kLogoFittingSection.toString();
    FittingChoices settings;
    settings.matchStock = switchValue(readSetting(iniPath, section, kMatchStockKey.toString()), settings.matchStock);
    settings.exactBudget = switchValue(readSetting(iniPath, section, kExactBudgetKey.toString()), settings.exactBudget);
    settings.softenToFit = switchValue(readSetting(iniPath, section, kSoftenToFitKey.toString()), settings.softenToFit);
    const QString fit = readSetting(iniPath, section, kStockFitKey.toString());
    for (const auto& [mode, word] : kStockFitWords)
        if (fit == word)
            settings.stockFit = mode;
    return settings;
}

bool writeLogoFittingSettings(const QString& iniPath, const FittingChoices& settings)
{
    QString fit;
    for (const auto& [mode, word] : kStockFitWords)
        if (mode == settings.stockFit)
            fit = word.toString();
    return writeSettings(iniPath, kLogoFittingSection.toString(),
                         {{kMatchStockKey.toString(), switchText(settings.matchStock)},
                          {kStockFitKey.toString(), fit},
                          {kExactBudgetKey.toString(), switchText(settings.exactBudget)},
                          {kSoftenToFitKey.toString(), switchText(settings.softenToFit)}});
}

}  // namespace lumvo::app
