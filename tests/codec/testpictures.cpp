// Fixture builders shared by the encoder program's tests.
#include "testpictures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace lumvo::testing {

codec::RgbPicture makeTestPicture(int width, int height)
{
    // Interleaved RGB, three bytes per pixel, rows top to bottom.
    codec::RgbPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    // A fixed seed gives the same noise, and so the same picture, on every call.
    std::mt19937 noise(12345);
    constexpr std::uint8_t saturated[6][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                              {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            // Position across the picture from 0 to 1; a one-pixel width gives 0 rather than
            // divide by zero.
            const double fx = width > 1 ? static_cast<double>(x) / (width - 1) : 0.0;
            const double fy = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
            int r, g, b;
            // The picture is four vertical bands, one per quarter of the width.
            if (fx < 0.25) {  // smooth gradients
                r = static_cast<int>(255 * fy);
                g = static_cast<int>(255 * (1 - fy));
                b = static_cast<int>(128 + 100 * std::sin(fx * 20));
            } else if (fx < 0.5) {  // hard edges: a checkerboard of 12-pixel squares
                const bool light = ((x / 12) + (y / 12)) % 2 == 0;
                r = g = b = light ? 235 : 20;
            } else if (fx < 0.75) {  // fine texture: noise over a mid grey
                // The grain runs from -30 to 30 and moves blue opposite to red and green.
                const int grain = static_cast<int>(noise() % 61) - 30;
                r = 128 + grain;
                g = 110 + grain;
                b = 140 - grain;
            } else {  // saturated colour patches
                // The colour changes every 16 rows and cycles through the six patches.
                const auto& colour = saturated[(y / 16) % 6];
                r = colour[0];
                g = colour[1];
                b = colour[2];
            }
            pixel[0] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
            pixel[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
            pixel[2] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
        }
    return picture;
}

void writePpm(const std::filesystem::path& path, const codec::RgbPicture& picture)
{
    // Binary PPM header: P6, the size, and 255 as the largest sample value.
    std::string bytes = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    bytes.append(picture.rgb.begin(), picture.rgb.end());
    writeBytes(path, bytes);
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a file that failed to open is reported too.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector instead of an error.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string programParameterFile(int width, int height, int scale)
{
    const std::string lines[] = {
        "PATTERN            I",
        "OUTPUT             Lumvo.mpg",
        "GOP_SIZE           1",
        "SLICES_PER_FRAME   1",
        "BASE_FILE_FORMAT   PPM",
        "YUV_SIZE           " + std::to_string(width) + "x" + std::to_string(height),
        "INPUT_CONVERT      *",
        "INPUT_DIR          .",
        "INPUT",
        "Lumvo.PPM",
        "END_INPUT",
        "IQSCALE            " + std::to_string(scale),
        "END_INPUT",
        "PQSCALE            10",
        "BQSCALE            25",
        "PIXEL              HALF",
        "RANGE              10",
        "PSEARCH_ALG        LOGARITHMIC",
        "BSEARCH_ALG        CROSS2",
        "REFERENCE_FRAME    DECODED",
        "USER_DATA          userdata.txt",
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string replaceLine(const std::string& text, int number, const std::string& replacement)
{
    std::string result;
    std::size_t start = 0;
    // Every line must end in CR LF, since the end of each line is found by searching for that
    // pair.
    for (int line = 1; start < text.size(); ++line) {
        const std::size_t end = text.find("\r\n", start) + 2;
        // A number outside the text's lines leaves the text unchanged.
        if (line != number)
            result += text.substr(start, end - start);
        else if (replacement != "<none>")
            result += replacement + "\r\n";
        start = end;
    }
    return result;
}

std::vector<std::uint8_t> referenceLuma(const codec::RgbPicture& picture)
{
    std::vector<std::uint8_t> luma(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t index = 0; index < luma.size(); ++index) {
        const std::uint8_t* p = picture.rgb.data() + index * 3;
        // The weights add up to 219 on 0 to 255 inputs, so white gives 16 + 219 = 235 and black
        // gives 16.
        const double y = 16.0 + (65.481 * p[0] + 128.553 * p[1] + 24.966 * p[2]) / 255.0;
        luma[index] = static_cast<std::uint8_t>(std::lround(y));
    }
    return luma;
}

double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // Lengths that differ or are empty give 0.0.
    if (a.size() != b.size() || a.empty())
        return 0.0;
    double squaredError = 0.0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        const double difference = static_cast<double>(a[index]) - b[index];
        squaredError += difference * difference;
    }
    // Identical planes give a finite 99 instead of an infinite value.
    if (squaredError == 0.0)
        return 99.0;
    // Equal to 10 log10(255² / mean squared error), with the mean taken over a.size() samples.
    return 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(a.size()) / squaredError);
}

TemporaryFolder::TemporaryFolder()
{
    // The process tag keeps the folders of parallel test processes apart, and the counter keeps
    // the objects within one process apart.
    static std::atomic<int> counter{0};
    static const unsigned processTag = std::random_device{}();
    path_ = std::filesystem::temp_directory_path() /
            ("lumvo-codec-" + std::to_string(processTag) + "-" + std::to_string(counter++));
    // Clears any leftovers from an earlier run that drew the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace lumvo::testing
