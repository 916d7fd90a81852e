// CLI11's help page in the user's language: its fixed words ("Usage",
// "OPTIONS", "REQUIRED", ...) come from the catalogue, and the columns are
// lined up by the width a terminal gives each character, so Chinese words
// (two columns each) keep the descriptions in line. The page shows none of
// CLI11's inner notation (type names with their checks, a flag's value in
// braces, a transformer's table): an option is shown by its names and the
// word for its value (its option_text: "DIR", "N", "keep|crop|stretch"), and a default value closes its
// description.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>

namespace lumvo::cli {

class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
    std::string make_option_name(const CLI::Option* option, bool isPositional) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
    std::string make_subcommand(const CLI::App* command) const override;
};

// The names CLI11 gives its option and command groups, in the user's language.
std::string optionsGroupName();
std::string commandsGroupName();

// Columns a terminal uses for text (UTF-8): two for each wide East Asian character.
int displayWidth(const std::string& text);

}  // namespace lumvo::cli
