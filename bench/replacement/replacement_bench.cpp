// Times one replacement end to end and tells the share of each step: a 4 MiB
// firmware container holding a 720 x 576 logo is unpacked, a new 720 x 576
// picture is fitted with the default settings (scales from 5 up), put in
// place, checksummed, packed, checksummed and copied to NEWROM. The steps are
// the engine calls the replace command makes, run with the tools of the
// build's program directory.
//   bench/bench_replacement [runs]   (build/release, after scripts/build release)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/atomicfile.h"
#include "engine/encoderparameters.h"
#include "engine/firmwarerebuild.h"
#include "engine/logoextraction.h"
#include "engine/logofitting.h"
#include "engine/logoreplacement.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A photo-like picture: smooth shapes, edges and a little grain.
void writePicture(const QString& path, int seed)
{
    QImage image(720, 576, QImage::Format_RGB32);
    std::mt19937 noise(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double wave = std::sin(x / (17.0 + seed)) * std::cos(y / 23.0);
            const int grain = int(noise() % 13);
            const int r = int(128 + 100 * wave) + grain;
            const int g = ((x / 40 + y / 40 + seed) % 2) ? 200 - grain : 60 + grain;
            const int b = (x * 255) / 720;
            image.setPixel(x, y, qRgb(qBound(0, r, 255), g, b));
        }
    image.save(path, "BMP");
}

bool runTool(const QString& d, const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(d);
    process.start(d + QLatin1Char('/') + tool, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The firmware: 4 MiB of firmware-like bytes with the logo, encoded by our
// encoder at scale 8 from another picture, 1 MiB in; wrapped and packed.
bool makeFirmware(const QString& d, const QString& firmware)
{
    const QString logoPicture = d + QStringLiteral("/old-logo.bmp");
    writePicture(logoPicture, 3);
    if (convertPictureToPpm(logoPicture, programFile(d, kPpmFile)) != 1 || !writeEncoderParameters(d, logoPicture, 8) ||
        runEncoder(d) != 1)
        return false;
    const QByteArray logo = readAll(programFile(d, kStreamFile));
    QByteArray raw(4 << 20, '\0');
    std::mt19937 bytes(11);
    for (char& b : raw)
        b = char('!' + bytes() % 90);
    raw.replace(1 << 20, logo.size(), logo);
    const QString rawPath = d + QStringLiteral("/raw.img");
    const QString unpacked = d + QStringLiteral("/unpacked.bin");
    return writeFileAtomically(rawPath, raw) &&
           runTool(d, QStringLiteral("lib02L.dll"), {QStringLiteral("--wrap"), rawPath, unpacked}) &&
           runTool(d, QStringLiteral("libchs.dll"), {unpacked, QStringLiteral("64")}) &&
           runTool(d, QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), unpacked, firmware}) &&
           runTool(d, QStringLiteral("libchs.dll"), {firmware, QStringLiteral("32")});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    QTemporaryDir folder;
    const QString d = folder.path();
    for (const char* tool : {kUnpackerTool, kChecksumTool, kEncoderTool}) {
        const QString target = programFile(d, QString::fromLatin1(tool));
        if (!QFile::copy(QStringLiteral(LUMVO_PROGRAM_DIR "/") + QString::fromLatin1(tool), target)) {
            std::fprintf(stderr, "bench_replacement: %s missing in %s\n", tool, LUMVO_PROGRAM_DIR);
            return 1;
        }
    }
    QDir(d).mkpath(QStringLiteral("NEWROM"));
    const QString firmware = d + QStringLiteral("/FW.bin");
    const QString picture = d + QStringLiteral("/new-logo.bmp");
    writePicture(picture, 5);
    if (!makeFirmware(d, firmware)) {
        std::fprintf(stderr, "bench_replacement: could not make the firmware\n");
        return 1;
    }

    const std::vector<const char*> order = {"unpack and find", "convert picture", "encode trials", "replace",
                                            "write ROMN",      "checksum 64",     "pack",          "checksum 32",
                                            "copy to NEWROM"};
    std::map<std::string, double> totals;
    int trials = 0;
    qsizetype logoLength = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        const auto step = [&](const char* name, const std::function<void()>& work) {
            clock.start();
            work();
            totals[name] += double(clock.nsecsElapsed()) / 1e6;
        };
        QByteArray image, logo, stream, newImage, packed;
        step("unpack and find", [&] {
            FirmwareExtraction extraction = extractLogoFromFirmware(d, firmware);
            image = std::move(extraction.unpackedImage);
            logo = std::move(extraction.logo);
        });
        step("convert picture", [&] { convertPictureToPpm(picture, programFile(d, kPpmFile)); });
        step("encode trials", [&] {
            const LogoFitOutcome fit = fitLogoStream(d, picture, {4, 30, logo.size()}, {});
            trials = fit.trials;
            stream = fit.stream;
        });
        step("replace", [&] { newImage = replaceEveryOccurrence(image, logo, paddedStream(stream, logo.size())); });
        step("write ROMN", [&] { writeFileAtomically(programFile(d, kNewImageFile), newImage); });
        step("checksum 64", [&] { checksumUnpackedImage(d); });
        step("pack", [&] { packUnpackedImage(d); });
        step("checksum 32", [&] { checksumPackedImage(d); });
        step("copy to NEWROM", [&] {
            packed = readAll(programFile(d, kPackedImageFile));
            writeFileAtomically(newFirmwarePath(d, firmware, picture), packed);
        });
        logoLength = logo.size();
        if (stream.isEmpty() || packed.isEmpty()) {
            std::fprintf(stderr, "bench_replacement: the replacement failed\n");
            return 1;
        }
    }

    double whole = 0;
    for (const auto& [name, ms] : totals)
        whole += ms;
    std::printf("one replacement: 4 MiB firmware, 720x576 logo of %lld bytes, %d encoder trials, mean of %d runs\n",
                static_cast<long long>(logoLength), trials, runs);
    for (const char* name : order)
        std::printf("  %-16s %9.1f ms  %5.1f %%\n", name, totals[name] / runs, 100.0 * totals[name] / whole);
    std::printf("  %-16s %9.1f ms\n", "total", whole / runs);
    return 0;
}
