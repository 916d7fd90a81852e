/*
 * Picks the command line's language from --lang in the raw arguments before CLI11 parses them,
 * falling back to the environment, and installs the Chinese catalogue when Chinese is chosen.
 */
#include "clilanguage.h"

#include <QString>

#include <optional>
#include <string_view>

using namespace lumvo::app;

namespace lumvo::cli {

namespace {

constexpr std::string_view kLangOption = "--lang";

std::optional<Language> languageOption(int argc, char** argv)
{
    std::optional<Language> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Anything after "--" is not an option, so the scan stops there.
        if (argument == "--")
            break;
        std::optional<Language> named;
        // The separate form needs a following argument; a trailing "--lang" with no value is left
        // to the parser.
        if (argument == kLangOption && i + 1 < argc)
            named = languageOfCode(QString::fromLocal8Bit(argv[++i]));
        else if (argument.substr(0, kLangOption.size() + 1) == "--lang=")
            named = languageOfCode(QString::fromLocal8Bit(argument.substr(kLangOption.size() + 1)));
        // The last one counts, as CLI11 keeps the last value of an option.
        if (named)
            chosen = named;
    }
    return chosen;
}

}  // namespace

Language chosenLanguage(int argc, char** argv)
{
    return languageOption(argc, argv).value_or(languageOfEnvironment());
}

void speakLanguage(Language language)
{
    if (language == Language::Chinese)
        installLanguage(Language::Chinese, QStringLiteral("lumvo-cli"));
}

}  // namespace lumvo::cli
