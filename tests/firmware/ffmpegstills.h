// MPEG-1 stills for the firmware tests, made and checked by ffmpeg (a tool
// the tests trust, independent of our encoder and decoder): the stock logo,
// another picture of exactly its length, and a small second still.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumvo::firmware::testing {

using ImageBytes = std::vector<std::uint8_t>;

// Runs ffmpeg through the shell; true when it exited 0.
bool runFfmpeg(const std::string& arguments);

std::optional<ImageBytes> readBytes(const std::filesystem::path& path);
bool writeBytes(const std::filesystem::path& path, const ImageBytes& bytes);

// One still picture as an MPEG-1 stream made by ffmpeg, closed with the
// sequence end code (ffmpeg leaves it out for a single picture); empty when
// ffmpeg fails. encoderOptions go before the output, e.g. "-q:v 10".
ImageBytes ffmpegLogo(const std::string& source, const std::string& encoderOptions = {});

// True when ffmpeg decodes the stream's picture without an error.
bool ffmpegDecodes(const ImageBytes& stream);

// ffmpeg's test pattern at 352x240, made once per process.
const ImageBytes& stockLogo();

// Another picture as a stream of exactly the stock logo's length: zero bytes
// are stuffed in front of the end code, which MPEG-1 allows before any start
// code. Empty when ffmpeg fails or the picture does not fit.
const ImageBytes& newLogoOfStockLength();

// A small second still for the recipes that hold two.
const ImageBytes& secondStillPicture();

}  // namespace lumvo::firmware::testing
