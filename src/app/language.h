// The language of the window: Chinese (the source texts) or English. The
// choice is remembered in Lumvo.ini, section [Interface]; without one the
// system's language decides. The command line takes it from the locale
// variables of its environment instead. Lumvo's translations are built into
// the programs; Qt's own dialogs and buttons use the translations Qt ships.
#pragma once

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace lumvo::app {

enum class Language { Chinese, English };

// Chinese for every zh locale (zh_CN, zh_TW, zh_HK, ...), English otherwise.
Language languageOfLocale(const QLocale& locale);

// The language of messages as a command-line program reads it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; zh* gives Chinese,
// anything else ("C", "POSIX", en_US.UTF-8, ...) and no variable English.
Language languageOfEnvironment(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// "zh_CN" or "en": the suffix of the translation files and the stored value.
QString languageCode(Language language);
std::optional<Language> languageOfCode(const QString& code);

// The language stored in the settings file, if a valid one is there.
std::optional<Language> rememberedLanguage(const QString& iniPath);
// The language a start uses: the remembered one, else the system's.
Language startLanguage(const QString& iniPath, const QLocale& system = QLocale::system());
// Stores the choice for the next start; false when the file could not be written.
bool rememberLanguage(const QString& iniPath, Language language);

// Installs Lumvo's and Qt's translations for `language` on the running
// application, replacing those installed before. `catalogue` names the
// program's own translation, :/i18n/<catalogue>_<code>.qm (the window's
// "lumvo", the command line's "lumvo-cli"). False when it is missing from
// the program (Qt's is optional).
bool installLanguage(Language language, const QString& catalogue = QStringLiteral("lumvo"));
// The language installed last (Chinese before any).
Language installedLanguage();

}  // namespace lumvo::app
