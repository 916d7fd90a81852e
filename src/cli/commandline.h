// The command line: subcommands and options parsed with CLI11, each
// subcommand handed to its own runner. Returns the exit code.
#pragma once

namespace lumvo::cli {

int runCommandLine(int argc, char** argv);

}  // namespace lumvo::cli
