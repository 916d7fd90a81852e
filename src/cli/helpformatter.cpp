#include "helpformatter.h"

#include <QCoreApplication>
#include <QString>

#include <sstream>

namespace lumvo::cli {

namespace {

// CLI11's label keys, which are its English words too.
const char* const kLabels[] = {
    QT_TRANSLATE_NOOP("HelpFormatter", "Usage"),       QT_TRANSLATE_NOOP("HelpFormatter", "OPTIONS"),
    QT_TRANSLATE_NOOP("HelpFormatter", "SUBCOMMAND"),  QT_TRANSLATE_NOOP("HelpFormatter", "SUBCOMMANDS"),
    QT_TRANSLATE_NOOP("HelpFormatter", "Positionals"), QT_TRANSLATE_NOOP("HelpFormatter", "REQUIRED"),
    QT_TRANSLATE_NOOP("HelpFormatter", "Needs"),       QT_TRANSLATE_NOOP("HelpFormatter", "Excludes"),
    QT_TRANSLATE_NOOP("HelpFormatter", "Env"),
};

std::string translated(const char* source)
{
    return QCoreApplication::translate("HelpFormatter", source).toStdString();
}

// The ranges of East Asian wide and full-width characters (Unicode's
// EastAsianWidth W and F) that help texts can hold.
bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

// CLI11's help line: the name column padded to `column`, or the description
// on the next line when the name is as wide as the column; the lines of a
// description after the first are indented to the column.
std::string helpLine(const std::string& name, const std::string& description, int column)
{
    const std::string indent(std::size_t(column), ' ');
    std::string line = "  " + name;
    const int width = displayWidth(line);
    if (!description.empty()) {
        line += width >= column ? "\n" + indent : std::string(std::size_t(column - width), ' ');
        for (const char c : description) {
            line += c;
            if (c == '\n')
                line += indent;
        }
    }
    return line + "\n";
}

}  // namespace

int displayWidth(const std::string& text)
{
    int width = 0;
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

std::string optionsGroupName()
{
    return translated(QT_TRANSLATE_NOOP("HelpFormatter", "Options"));
}

std::string commandsGroupName()
{
    return translated(QT_TRANSLATE_NOOP("HelpFormatter", "Subcommands"));
}

HelpFormatter::HelpFormatter()
{
    // The words CLI11 looks up with get_label(); the type names (TEXT, INT)
    // stay as they are, like the option names they stand beside.
    for (const char* key : kLabels)
        label(key, translated(key));
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const
{
    return helpLine(make_option_name(option, isPositional) + make_option_opts(option), make_option_desc(option),
                    int(get_column_width()));
}

std::string HelpFormatter::make_option_name(const CLI::Option* option, bool isPositional) const
{
    if (isPositional)
        return option->get_name(true, false);
    // The names alone: CLI11 adds a negated flag's value in braces.
    std::string names;
    const auto add = [&names](const std::string& name) { names += (names.empty() ? "" : ",") + name; };
    for (const std::string& name : option->get_snames())
        add("-" + name);
    for (const std::string& name : option->get_lnames())
        add("--" + name);
    return names;
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const
{
    std::string opts;
    // A flag has no type name; an option that takes a value has one.
    if (option->get_type_size() != 0 && !option->get_type_name().empty()) {
        // A positional is shown by its name; an option by the word for its
        // value, never by CLI11's type name with its checks.
        if (!option->get_positional())
            opts += " " + (option->get_option_text().empty() ? std::string("VALUE") : option->get_option_text());
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size)
            opts += "...";
        if (option->get_required())
            opts += " " + get_label("REQUIRED");
    }
    if (!option->get_excludes().empty()) {
        opts += " " + get_label("Excludes") + ":";
        for (const CLI::Option* other : option->get_excludes())
            opts += " " + other->get_name();
    }
    return opts;
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const
{
    const std::string& description = option->get_description();
    if (option->get_default_str().empty())
        return description;
    return QCoreApplication::translate("HelpFormatter", "%1 (default: %2)")
        .arg(QString::fromStdString(description), QString::fromStdString(option->get_default_str()))
        .toStdString();
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const
{
    return helpLine(command->get_display_name(true), command->get_description(), int(get_column_width()));
}

}  // namespace lumvo::cli
