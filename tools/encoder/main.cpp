// Entry point of Lumvo.dll: "Lumvo.dll PARAMFILE" encodes the pictures the
// parameter file lists into one MPEG-1 I-frame stream.
#include "encoderjob.h"

#include "fileio/platformfile.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "usage: Lumvo.dll PARAMFILE\n"
    "Encodes the PPM pictures listed in PARAMFILE (Berkeley mpeg_encode format:\n"
    "PATTERN I, OUTPUT, IQSCALE 1-31, INPUT_DIR, INPUT ... END_INPUT, ...)\n"
    "as an MPEG-1 stream of I-frames and writes it to OUTPUT.\n"
    "TARGET_BYTES N (with MIN_IQSCALE) asks for the best stream of at most N bytes;\n"
    "SOFTEN_TO_FIT 1 softens the picture when even quantiser scale 31 is too long\n"
    "(one line on standard output says so), down to every block's DC alone;\n"
    "ASPECT_RATIO_CODE, FRAME_RATE_CODE, BIT_RATE, VBV_BUFFER_SIZE, CONSTRAINED_PARAMETERS,\n"
    "SLICES_PER_ROW and GOP_HEADER set those header fields and the stream's structure.\n";

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit then shows as a failed write, reported in one line.
    lumvo::fileio::platform::ignoreFileSizeSignal();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const lumvo::encoder::JobOutcome outcome = lumvo::encoder::runEncoderJob(argv[1]);
    for (const std::string& warning : outcome.warnings)
        std::fprintf(stderr, "%s\n", warning.c_str());
    if (!outcome.succeeded) {
        std::fprintf(stderr, "%s\n", outcome.error.c_str());
        return 1;
    }
    if (!outcome.softened.empty())
        std::printf("%s\n", outcome.softened.c_str());
    return 0;
}
