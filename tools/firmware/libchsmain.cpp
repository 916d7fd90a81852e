// libchs.dll: sets the CRC-32 field of a Lumvo firmware container in place,
// 64 for the unpacked form and 32 for the packed form, or the inner (64) and
// outer (32) sum of an 8202-family image. main only reads the
// arguments and reports the outcome.
#include "libchscommand.h"

#include "fileio/platformfile.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kToolName = "libchs.dll";
constexpr std::string_view kUsage = "usage: libchs.dll FILE 64|32 | libchs.dll --help";

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit then shows as a failed write, reported in one line.
    lumvo::fileio::platform::ignoreFileSizeSignal();
    using lumvo::firmware::ChecksumField;
    if (argc == 2 && (std::string_view{argv[1]} == "--help" || std::string_view{argv[1]} == "-h")) {
        std::cout << kUsage << '\n'
                  << "  64  store the CRC-32 of an unpacked container's body at offset 0x40\n"
                  << "  32  store the CRC-32 of a packed container's stored body at offset 0x20\n"
                  << "  64  store the inner sum of an unpacked 8202-family image at 0x40\n"
                  << "  32  store or confirm the outer sum of a stored 8202-family image at 0x20\n"
                  << "  a file of another kind, or of the other form, is left unchanged\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    const std::string_view which{argv[2]};
    ChecksumField field{};
    if (which == "64")
        field = ChecksumField::UnpackedBody;
    else if (which == "32")
        field = ChecksumField::StoredBody;
    else {
        std::cerr << kUsage << '\n';
        return 2;
    }
    const lumvo::firmware::ChecksumOutcome outcome = lumvo::firmware::runChecksum(argv[1], field);
    if (outcome.failure) {
        lumvo::firmware::printFailure(kToolName, *outcome.failure);
        return 1;
    }
    if (outcome.unrecognised)
        std::cerr << kToolName << ": " << argv[1]
                  << ": neither a Lumvo container nor an 8202-family image: nothing was changed\n";
    return 0;
}
