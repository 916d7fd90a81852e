// lib02L.dll: unpacks and packs Lumvo firmware containers and 8202-family
// images, and copies other images unchanged. main only reads the arguments and reports the outcome.
#include "lib02lcommands.h"
#include "lib02linfo.h"

#include "firmware/containerheader.h"

#include "fileio/platformfile.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kToolName = "lib02L.dll";
constexpr std::string_view kUsage =
    "usage: lib02L.dll 0x70 IN OUT | lib02L.dll --wrap RAW OUT [LABEL] | lib02L.dll --info FILE | lib02L.dll --help";

// Argument errors exit with 2, apart from the 1 of a failed command. The usage line always follows
// the optional reason.
int wrongArguments(std::string_view why = {})
{
    if (!why.empty())
        std::cerr << kToolName << ": " << why << '\n';
    std::cerr << kUsage << '\n';
    return 2;
}

// A nullopt outcome means success, exit 0. A failure prints one stderr line and exits 1.
int report(const lumvo::firmware::ToolOutcome& outcome)
{
    if (!outcome)
        return 0;
    lumvo::firmware::printFailure(kToolName, *outcome);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit then shows as a failed write, reported in one line.
    lumvo::fileio::platform::ignoreFileSizeSignal();
    // With no arguments first is empty, so no command matches and the usage is printed.
    const std::string_view first = argc > 1 ? std::string_view{argv[1]} : std::string_view{};
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << kUsage << '\n'
                  << "  0x70 IN OUT             unpack a packed container or a stored 8202-family\n"
                  << "                          image, pack an unpacked one, or copy any other\n"
                  << "                          image unchanged\n"
                  << "  --wrap RAW OUT [LABEL]  make an unpacked container from a raw image\n"
                  << "                          (our own extension; LABEL up to 32 bytes)\n"
                  << "  --info FILE             tell what FILE is, its content ends, whether its\n"
                  << "                          checksums hold and where its logo lies\n";
        return 0;
    }
    // --wrap takes RAW and OUT plus an optional LABEL; a missing LABEL is passed as empty.
    if (first == "--wrap" && (argc == 4 || argc == 5)) {
        const std::string_view label = argc == 5 ? std::string_view{argv[4]} : std::string_view{};
        // The label length is checked before runWrap opens or checks any file.
        if (label.size() > lumvo::firmware::layout::kLabelSize)
            return wrongArguments("LABEL is longer than 32 bytes");
        return report(lumvo::firmware::runWrap(argv[2], argv[3], label));
    }
    if (first == "--info" && argc == 3) {
        const lumvo::firmware::InfoOutcome info = lumvo::firmware::runInfo(argv[2]);
        // The text is printed even when the read failed; runInfo leaves it empty in that case.
        std::cout << info.text;
        return report(info.failure);
    }
    // The command word must be the literal "0x70". Any other word or count of arguments falls
    // through to the usage.
    if (argc == 4 && first == "0x70")
        return report(lumvo::firmware::runConvert(argv[2], argv[3]));
    return wrongArguments();
}
