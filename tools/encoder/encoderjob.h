// One run of the encoder program: read the parameter file, the pictures and
// the user data, encode, and write the output whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumvo::encoder {

struct JobOutcome {
    bool succeeded = false;
    std::string error;                  // one line: file, line and fault
    std::vector<std::string> warnings;  // one line each
    // One line for standard output when the stream was softened to fit:
    // "softened: strength S, luma PSNR P dB, SSIM Q, unsoftened U bytes, floor F bytes".
    std::string softened;
};

JobOutcome runEncoderJob(const std::filesystem::path& parameterFile);

}  // namespace lumvo::encoder
