// Test fixtures made in code: a demanding RGB test picture, PPM files, the
// encoder parameter file exactly as the program writes it, temporary folders
// and a luma plane computed independently of the encoder.
#pragma once

#include "codec/picture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumvo::testing {

// Smooth gradients, hard edges, fine texture and saturated colour patches.
codec::RgbPicture makeTestPicture(int width, int height);

void writePpm(const std::filesystem::path& path, const codec::RgbPicture& picture);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

// The 21-line Mpgcfg.ini with CR LF line ends, byte for byte as the program
// writes it for a picture of width x height and quantiser scale `scale`.
std::string programParameterFile(int width, int height, int scale);

// The CR LF text with its 1-based line `number` replaced by `replacement`
// (no line at all when `replacement` is "<none>").
std::string replaceLine(const std::string& text, int number, const std::string& replacement);

// BT.601 studio-range luma of each pixel, rounded to 8 bits.
std::vector<std::uint8_t> referenceLuma(const codec::RgbPicture& picture);

double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// A fresh, empty folder under the system's temporary folder, removed again
// when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs a shell command in `folder`; stdout and stderr go to files there.
struct CommandResult {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};
CommandResult runInFolder(const std::filesystem::path& folder, const std::string& command);

// Runs the built Lumvo.dll with `arguments` in `folder`.
CommandResult runEncoder(const std::filesystem::path& folder, const std::string& arguments);

}  // namespace lumvo::testing
