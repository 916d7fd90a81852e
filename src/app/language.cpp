// Language choice and the translators of the running application.
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "app/settingsfile.h"

namespace lumvo::app {

namespace {

// Owns the translators currently installed, keeping them alive while the application uses them.
// Language stays Chinese until the first install.
struct InstalledTranslators {
    Language language = Language::Chinese;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

InstalledTranslators& installed()
{
    // Created on first use and shared by installLanguage and installedLanguage.
    static InstalledTranslators translators;
    return translators;
}

// A translator loaded from `file`, or null when there is no such file.
std::unique_ptr<QTranslator> loadedTranslator(const QString& file)
{
    auto translator = std::make_unique<QTranslator>();
    // A failed load gives null rather than an empty translator, so only loaded ones get installed.
    if (!translator->load(file))
        return nullptr;
    return translator;
}

}  // namespace

Language languageOfLocale(const QLocale& locale)
{
    // Any territory or script of Chinese counts.
    return locale.language() == QLocale::Chinese ? Language::Chinese : Language::English;
}

Language languageOfEnvironment(const QProcessEnvironment& environment)
{
    // POSIX's order of precedence for the messages' language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(variable));
        // A set but empty variable is skipped. With LC_ALL empty and LANG=zh_CN.UTF-8, the result
        // is Chinese.
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("zh"), Qt::CaseInsensitive) ? Language::Chinese : Language::English;
    }
    return Language::English;
}

QString languageCode(Language language)
{
    return language == Language::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
}

std::optional<Language> languageOfCode(const QString& code)
{
    // The code is trimmed and compared without case, so " ZH_cn " gives Chinese; any other text
    // gives nullopt.
    for (Language language : {Language::Chinese, Language::English})
        if (code.trimmed().compare(languageCode(language), Qt::CaseInsensitive) == 0)
            return language;
    return std::nullopt;
}

std::optional<Language> rememberedLanguage(const QString& iniPath)
{
    // Whatever text is read passes through languageOfCode, so an unrecognised value gives nullopt.
    return languageOfCode(readSetting(iniPath, kLanguageSection.toString(), kLanguageKey.toString()));
}

Language startLanguage(const QString& iniPath, const QLocale& system)
{
    return rememberedLanguage(iniPath).value_or(languageOfLocale(system));
}

bool rememberLanguage(const QString& iniPath, Language language)
{
    return writeSetting(iniPath, kLanguageSection.toString(), kLanguageKey.toString(), languageCode(language));
}

bool installLanguage(Language language, const QString& catalogue)
{
    InstalledTranslators& translators = installed();
    // The old translators are removed and destroyed before new ones load. If loading fails, no
    // earlier translation stays installed.
    for (std::unique_ptr<QTranslator>* translator : {&translators.program, &translators.qt})
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    const QString code = languageCode(language);
    // Recorded even when the program's catalogue fails to load.
    translators.language = language;
    translators.program = loadedTranslator(QStringLiteral(":/i18n/%1_%2.qm").arg(catalogue, code));
    translators.qt = loadedTranslator(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                      QStringLiteral("/qtbase_%1.qm").arg(code));
    for (std::unique_ptr<QTranslator>* translator : {&translators.program, &translators.qt})
        if (*translator)
            QCoreApplication::installTranslator(translator->get());
    // Only the program's catalogue decides the result; Qt's may be missing.
    return translators.program != nullptr;
}

Language installedLanguage()
{
    return installed().language;
}

}  // namespace lumvo::app
