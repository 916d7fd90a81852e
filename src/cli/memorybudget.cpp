// The factors were measured with lumvo-cli replace on one item (peak
// resident size less that of a run on a tiny picture, under the
// sanitizers): a 6000 × 4000 picture took 3.3 times its decoded size, a
// firmware of 3.6 MB and one of 14.7 MB took 9 and 7.8 times their file
// size. They are rounded up, since an estimate too low is what lets a run
// run out of memory.
#include "memorybudget.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lumvo::cli {

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
constexpr std::uint64_t kItemFixedBytes = 8 * kMebibyte;
constexpr std::uint64_t kPictureCopies = 4;
constexpr std::uint64_t kFirmwareCopies = 10;
constexpr std::uint64_t kFallbackBudget = 2048 * kMebibyte;

// Only a regular file is looked into: opening a FIFO would wait for a
// writer, and a device may never end.
bool isRegularFile(const QString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
}

std::uint64_t fileSize(const QString& path)
{
    return isRegularFile(path) ? std::uint64_t(QFileInfo(path).size()) : 0;
}

std::uint64_t decodedPictureBytes(const QString& path)
{
    if (!isRegularFile(path))
        return 0;
    // size() reads the header only; a picture whose header does not tell
    // counts as its file size.
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        return fileSize(path);
    return std::uint64_t(size.width()) * std::uint64_t(size.height()) * 4;
}

// MemAvailable of /proc/meminfo in bytes, or 0 when there is none.
std::uint64_t availableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string key;
        std::uint64_t kibibytes = 0;
        std::string unit;
        if (fields >> key >> kibibytes >> unit && key == "MemAvailable:" && unit == "kB")
            return kibibytes * 1024;
    }
    return 0;
}

}  // namespace

std::uint64_t itemMemoryEstimate(const QStringList& firmwares, const QStringList& pictures)
{
    std::uint64_t estimate = kItemFixedBytes;
    for (const QString& firmware : firmwares)
        estimate += fileSize(firmware) * kFirmwareCopies;
    for (const QString& picture : pictures)
        estimate += decodedPictureBytes(picture) * kPictureCopies;
    return estimate;
}

std::uint64_t defaultMemoryBudget()
{
    const std::uint64_t available = availableMemory();
    return available > 0 ? available / 2 : kFallbackBudget;
}

}  // namespace lumvo::cli
