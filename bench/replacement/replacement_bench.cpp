// Times one replacement end to end and tells the share of each step: a
// firmware (our container of 4 MiB, deflated at level 9, and the players' own
// 8202-family image of 1 MiB in mode 4, the logo inside a deflated module of
// 300 KB) holding a 720 x 576 logo is unpacked, a new
// picture (1280 x 720, so stock matching scales it) is fitted, put in place,
// checksummed, packed, checksummed and copied to NEWROM. It runs through the
// extraction and replacement jobs, as the window runs them, with the tools of
// the build's program directory: once with the window's default settings
// (stock matching, exact budget) and once with both off (the specified
// rising scale) on a 720 x 576 picture, since the wide one fits at no scale. The steps inside the replacement are timed
// from the outside: conversion (read, scale, PPM) up to the encoder's first run, the encoder runs, and the rest
// (patching and the firmware tools); then the firmware tools, the scaler and the in-process encoder alone.
//   bench/bench_replacement [runs]   (build/release, after scripts/build release)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "codec/ppmreader.h"
#include "codec/sequenceencoder.h"
#include "engine/encoderparameters.h"
#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/picturescaler.h"
#include "engine/programfiles.h"
#include "engine/stockmatch.h"
#include "engine/toolcontracts.h"
#include "engine/trialencoder.h"
#include "family8202sample.h"
#include "jobs/extractjob.h"
#include "jobs/replacejob.h"

using namespace lumvo::engine;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double millisecondsSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// A photo-like picture: smooth shapes, edges and a little grain.
QImage photoLikePicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 noise(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double wave = std::sin(x / (17.0 + seed)) * std::cos(y / 23.0);
            const int grain = int(noise() % 13);
            const int r = int(128 + 100 * wave) + grain;
            const int g = ((x / 40 + y / 40 + seed) % 2) ? 200 - grain : 60 + grain;
            const int b = (x * 255) / width;
            image.setPixel(x, y, qRgb(qBound(0, r, 255), g, b));
        }
    return image;
}

// 4 MiB of firmware-like bytes with the logo, encoded by our encoder at
// scale 8 from another picture, 1 MiB in.
QByteArray firmwareBytes(const QString& d)
{
    const QString logoPicture = d + QStringLiteral("/old-logo.bmp");
    photoLikePicture(720, 576, 3).save(logoPicture, "BMP");
    if (convertPicture(logoPicture, programFile(d, kPpmFile)).failed() || !writeEncoderParameters(d, logoPicture, 8) ||
        !runEncoder(Workspace(d)).succeeded)
        return {};
    const QByteArray logo = readAll(programFile(d, kStreamFile));
    QByteArray raw(4 << 20, '\0');
    std::mt19937 bytes(11);
    for (char& b : raw)
        b = char('!' + bytes() % 90);
    raw.replace(1 << 20, logo.size(), logo);
    return raw;
}

// The firmware in our container: wrapped and packed by the tools.
bool makeContainerFirmware(const QString& d, const QString& firmware)
{
    const QByteArray raw = firmwareBytes(d);
    const QString rawPath = d + QStringLiteral("/raw.img");
    const QString unpacked = d + QStringLiteral("/unpacked.bin");
    return !raw.isEmpty() && writeFileAtomically(rawPath, raw).ok() &&
           runToolForOutcome(Workspace(d), QStringLiteral("lib02L.dll"), {QStringLiteral("--wrap"), rawPath, unpacked})
               .succeeded &&
           runToolForOutcome(Workspace(d), QStringLiteral("libchs.dll"), {unpacked, QStringLiteral("64")}).succeeded &&
           runToolForOutcome(Workspace(d), QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), unpacked, firmware})
               .succeeded &&
           runToolForOutcome(Workspace(d), QStringLiteral("libchs.dll"), {firmware, QStringLiteral("32")}).succeeded;
}

// The firmware as the players store it: 1 MiB in mode 4 with its module
// table, the logo inside a deflated module of 300 KB (inflated).
bool makeFamily8202Firmware(const QString& d, const QString& firmware)
{
    if (firmwareBytes(d).isEmpty())
        return false;
    const QByteArray logo = readAll(programFile(d, kStreamFile));
    lumvo::bench::SampleRecipe recipe;
    recipe.flashSize = std::size_t{1} << 20;
    recipe.inflatedPerModule = std::size_t{16} << 10;
    recipe.logo =
        lumvo::firmware::ByteView(reinterpret_cast<const std::uint8_t*>(logo.constData()), std::size_t(logo.size()));
    const lumvo::firmware::Bytes stored = lumvo::bench::makeSampleImage(recipe);
    return !stored.empty() && writeFileAtomically(firmware, QByteArray(reinterpret_cast<const char*>(stored.data()),
                                                                       qsizetype(stored.size())))
                                  .ok();
}

// Times of the steps of one replacement, summed over the runs.
struct StepTimes {
    double extraction = 0;
    double replacement = 0;
    double conversion = 0;  // from the picture's start to the trial encoder's creation
    double encoder = 0;     // the encoder runs
    int trials = 0;
    qsizetype streamLength = 0;
};

// The contract trial encoder, timed; its creation marks the end of the conversion.
class TimedTrialEncoder : public TrialEncoder {
public:
    TimedTrialEncoder(const Workspace& workspace, const QString& picturePath, double& totalMs)
        : encoder_(workspace, picturePath)
        , totalMs_(totalMs)
    {}
    TrialStream encode(int scale) override { return encodeTrial({scale, {}, {}}); }
    TrialStream encodeTrial(const TrialRequest& request) override
    {
        QElapsedTimer clock;
        clock.start();
        TrialStream stream = encoder_.encodeTrial(request);
        totalMs_ += millisecondsSince(clock);
        return stream;
    }

private:
    ContractTrialEncoder encoder_;
    double& totalMs_;
};

class StartClock : public lumvo::jobs::JobObserver<lumvo::jobs::ReplaceItemOutcome> {
public:
    void itemStarted(const lumvo::jobs::JobItem&) override { started.start(); }
    QElapsedTimer started;
};

bool replaceOnce(const QString& d, const QString& firmware, const QString& picture, bool ownSettings, StepTimes& times)
{
    QElapsedTimer clock;
    clock.start();
    lumvo::jobs::ExtractRequest extract;
    extract.workspace = Workspace(d);
    extract.firmwares = {{{firmware, true}}};
    lumvo::jobs::JobObserver<lumvo::jobs::ExtractItemOutcome> quietExtraction;
    const lumvo::jobs::ExtractResult extracted = lumvo::jobs::runExtractJob(extract, quietExtraction);
    times.extraction += millisecondsSince(clock);
    if (!extracted.lastExtracted) {
        std::fprintf(stderr, "bench_replacement: the extraction failed\n");
        return false;
    }

    clock.start();
    lumvo::jobs::ReplaceRequest replace;
    replace.workspace = Workspace(d);
    replace.pictures = {{{picture, true}}};
    replace.firmwareSelected = true;
    replace.extracted = extracted.lastExtracted;
    replace.encoding.matchStock = ownSettings;
    replace.encoding.exactBudget = ownSettings;
    StartClock observer;
    replace.encoding.makeTrialEncoder = [&](const Workspace& workspace, const QString& picturePath) {
        times.conversion += millisecondsSince(observer.started);
        return std::make_unique<TimedTrialEncoder>(workspace, picturePath, times.encoder);
    };
    const lumvo::jobs::ReplaceResult replaced = lumvo::jobs::runReplaceJob(replace, observer);
    times.replacement += millisecondsSince(clock);
    if (replaced.items.size() != 1 || replaced.items[0].status != lumvo::jobs::ReplaceStatus::Written) {
        std::fprintf(stderr, "bench_replacement: the replacement failed\n");
        return false;
    }
    times.trials = replaced.items[0].fit.trials;
    times.streamLength = replaced.items[0].fit.stream.size();
    return true;
}

void report(const char* title, const StepTimes& times, int runs, qsizetype room)
{
    const double whole = times.extraction + times.replacement;
    std::printf("%s: %d encoder run(s), stream %lld of %lld bytes (%.1f %%), mean of %d runs\n", title, times.trials,
                static_cast<long long>(times.streamLength), static_cast<long long>(room),
                100.0 * double(times.streamLength) / double(room), runs);
    const auto line = [&](const char* name, double ms) {
        std::printf("  %-40s %8.1f ms  %5.1f %%\n", name, ms / runs, 100.0 * ms / whole);
    };
    line("extraction job", times.extraction);
    line("replacement job", times.replacement);
    line("  conversion (read, scale, PPM write)", times.conversion);
    line("  encoder runs (the fit)", times.encoder);
    line("  the rest (patch, firmware tools, copy)", times.replacement - times.conversion - times.encoder);
    std::printf("  %-40s %8.1f ms\n", "total", whole / runs);
}

// The firmware tools of a rebuild alone, on the unpacked image of the firmware.
void reportTools(const char* title, const QString& d, const QString& firmware, int runs)
{
    const QString unpacked = d + QStringLiteral("/tools-unpacked.bin");
    const QString packed = d + QStringLiteral("/tools-packed.bin");
    double unpack = 0, checksum64 = 0, pack = 0, checksum32 = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        runToolForOutcome(Workspace(d), QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), firmware, unpacked})
            .succeeded;
        unpack += millisecondsSince(clock);
        clock.start();
        runToolForOutcome(Workspace(d), QStringLiteral("libchs.dll"), {unpacked, QStringLiteral("64")}).succeeded;
        checksum64 += millisecondsSince(clock);
        QFile::remove(packed);
        clock.start();
        runToolForOutcome(Workspace(d), QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), unpacked, packed})
            .succeeded;
        pack += millisecondsSince(clock);
        clock.start();
        runToolForOutcome(Workspace(d), QStringLiteral("libchs.dll"), {packed, QStringLiteral("32")}).succeeded;
        checksum32 += millisecondsSince(clock);
    }
    std::printf("firmware tools alone, %s:\n", title);
    std::printf("  %-40s %8.1f ms\n", "lib02L.dll unpack", unpack / runs);
    std::printf("  %-40s %8.1f ms\n", "libchs.dll 64", checksum64 / runs);
    std::printf("  %-40s %8.1f ms\n", "lib02L.dll pack", pack / runs);
    std::printf("  %-40s %8.1f ms\n", "libchs.dll 32", checksum32 / runs);
}

// The picture steps alone: reading, scaling on stored values and in linear
// light, PPM writing, and our encoder in process at one scale.
void reportPictureSteps(const QString& d, const QString& picture, int runs)
{
    double reading = 0, encodedLight = 0, linearLight = 0, ppm = 0, encoding = 0;
    const StockFrame frame{QSize(720, 576), 0.9157};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QImage image = readPictureFile(picture);
        reading += millisecondsSince(clock);
        const StockPlacement placement = placeInStockFrame(image.size(), frame, StockFit::KeepProportions);
        clock.start();
        resamplePicture(image, placement.source, placement.target.size(), ResampleLight::Encoded);
        encodedLight += millisecondsSince(clock);
        clock.start();
        const QImage matched = matchToStockFrame(image, frame, StockFit::KeepProportions);
        linearLight += millisecondsSince(clock);
        const QString ppmPath = d + QStringLiteral("/bench.ppm");
        clock.start();
        writePicture(matched, ppmPath);
        ppm += millisecondsSince(clock);
        clock.start();
        lumvo::codec::PpmReadResult read = lumvo::codec::readPpmFile(ppmPath.toStdString());
        lumvo::codec::EncoderSettings settings;
        settings.quantiserScale = 8;
        const lumvo::codec::EncodedSequence sequence =
            lumvo::codec::encodeSequence(settings, {std::move(read.picture)});
        encoding += millisecondsSince(clock);
        if (sequence.stream.empty())
            std::fprintf(stderr, "bench_replacement: the in-process encoding failed: %s\n",
                         sequence.error.message().c_str());
    }
    std::printf("picture steps alone (1280x720 into 720x576):\n");
    std::printf("  %-40s %8.1f ms\n", "read the BMP", reading / runs);
    std::printf("  %-40s %8.1f ms\n", "Lanczos on stored values", encodedLight / runs);
    std::printf("  %-40s %8.1f ms\n", "Lanczos in linear light (+ borders)", linearLight / runs);
    std::printf("  %-40s %8.1f ms\n", "PPM write", ppm / runs);
    std::printf("  %-40s %8.1f ms\n", "in-process encoder, one scale (+ PPM read)", encoding / runs);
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
    const QString family8202Firmware = d + QStringLiteral("/FW8202.bin");
    // Stock matching scales the wide picture; the specified fitting takes a
    // picture of the stock size (the wide one does not fit at any scale).
    const QString picture = d + QStringLiteral("/new-logo.bmp");
    photoLikePicture(1280, 720, 5).save(picture, "BMP");
    const QString stockSizedPicture = d + QStringLiteral("/new-logo-720x576.bmp");
    photoLikePicture(720, 576, 5).save(stockSizedPicture, "BMP");
    if (!makeContainerFirmware(d, firmware) || !makeFamily8202Firmware(d, family8202Firmware)) {
        std::fprintf(stderr, "bench_replacement: could not make the firmware\n");
        return 1;
    }
    const qsizetype room = readAll(programFile(d, kStreamFile)).size();

    struct Case {
        const char* title;
        const QString& firmware;
        const QString& picture;
        bool ownSettings;
    };
    const Case cases[] = {
        {"container (deflated), 1280x720 picture, stock matching and exact budget (the window's defaults)", firmware,
         picture, true},
        {"8202-family image (mode 4, 1 MiB, logo in a 300 KB deflated module), 1280x720 picture, the window's defaults",
         family8202Firmware, picture, true},
        {"container (deflated), 720x576 picture, both settings off (the specified rising scale)", firmware,
         stockSizedPicture, false},
    };
    for (const Case& c : cases) {
        StepTimes times;
        for (int run = 0; run < runs; ++run)
            if (!replaceOnce(d, c.firmware, c.picture, c.ownSettings, times))
                return 1;
        report(c.title, times, runs, room);
    }
    reportTools("container (deflate level 9, 4 MiB)", d, firmware, runs);
    reportTools("8202-family image (mode 4, 1 MiB, 27 modules)", d, family8202Firmware, runs);
    reportPictureSteps(d, picture, runs);
    return 0;
}
