// A text for people in two forms: the English source, which --json carries
// so that scripts read the same words whatever the user's language, and its
// translation into the language the command line speaks. Placeholders are
// filled in both forms at once, a CliText argument in its matching form.
#pragma once

#include <QString>

#include <utility>

namespace lumvo::cli {

class CliText {
public:
    CliText() = default;

    // The source text of `context` and its translation (Qt's translation
    // system; lupdate collects these calls into lumvo-cli_zh_CN.ts).
    static CliText translate(const char* context, const char* source);
    // A text that is the same in every language: a path, a tool's own words.
    static CliText verbatim(const QString& text) { return CliText(text, text); }

    const QString& english() const { return english_; }
    const QString& shown() const { return shown_; }
    bool isEmpty() const { return english_.isEmpty(); }

    // QString::arg for both forms; arguments are strings, CliTexts, or one number.
    template <typename... Arguments>
    CliText arg(const Arguments&... arguments) const
    {
        return CliText(english_.arg(englishOf(arguments)...), shown_.arg(shownOf(arguments)...));
    }

private:
    CliText(QString english, QString shown)
        : english_(std::move(english))
        , shown_(std::move(shown))
    {}

    static const QString& englishOf(const CliText& text) { return text.english_; }
    static const QString& shownOf(const CliText& text) { return text.shown_; }
    template <typename Value>
    static const Value& englishOf(const Value& value)
    {
        return value;
    }
    template <typename Value>
    static const Value& shownOf(const Value& value)
    {
        return value;
    }

    QString english_;
    QString shown_;
};

}  // namespace lumvo::cli
