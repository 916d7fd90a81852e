// Times one replacement end to end and tells the share of encoding: a 4 MiB
// firmware container holding a 720 x 576 logo is unpacked, a new 720 x 576
// picture is fitted with the default settings (scales from 5 up), put in
// place, checksummed, packed, checksummed and copied to NEWROM. Both run
// through the extraction and replacement jobs, as the window runs them, with
// the tools of the build's program directory.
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

#include "engine/encoderparameters.h"
#include "engine/filebytes.h"
#include "engine/pictureconverter.h"
#include "engine/programfiles.h"
#include "engine/toolcontracts.h"
#include "engine/trialencoder.h"
#include "jobs/extractjob.h"
#include "jobs/replacejob.h"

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

// The firmware: 4 MiB of firmware-like bytes with the logo, encoded by our
// encoder at scale 8 from another picture, 1 MiB in; wrapped and packed.
bool makeFirmware(const QString& d, const QString& firmware)
{
    const QString logoPicture = d + QStringLiteral("/old-logo.bmp");
    writePicture(logoPicture, 3);
    if (convertPictureToPpm(logoPicture, programFile(d, kPpmFile)) != 1 || !writeEncoderParameters(d, logoPicture, 8) ||
        !runEncoder(d).succeeded)
        return false;
    const QByteArray logo = readAll(programFile(d, kStreamFile));
    QByteArray raw(4 << 20, '\0');
    std::mt19937 bytes(11);
    for (char& b : raw)
        b = char('!' + bytes() % 90);
    raw.replace(1 << 20, logo.size(), logo);
    const QString rawPath = d + QStringLiteral("/raw.img");
    const QString unpacked = d + QStringLiteral("/unpacked.bin");
    return writeFileAtomically(rawPath, raw).ok() &&
           runTool(d, QStringLiteral("lib02L.dll"), {QStringLiteral("--wrap"), rawPath, unpacked}) &&
           runTool(d, QStringLiteral("libchs.dll"), {unpacked, QStringLiteral("64")}) &&
           runTool(d, QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), unpacked, firmware}) &&
           runTool(d, QStringLiteral("libchs.dll"), {firmware, QStringLiteral("32")});
}

// The contract trial encoder, timed.
class TimedTrialEncoder : public TrialEncoder {
public:
    TimedTrialEncoder(const QString& programDirectory, const QString& picturePath, double& totalMs)
        : encoder_(programDirectory, picturePath)
        , totalMs_(totalMs)
    {}
    TrialStream encode(int scale) override
    {
        QElapsedTimer clock;
        clock.start();
        TrialStream stream = encoder_.encode(scale);
        totalMs_ += double(clock.nsecsElapsed()) / 1e6;
        return stream;
    }

private:
    ContractTrialEncoder encoder_;
    double& totalMs_;
};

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

    // The whole replacement runs through the jobs, as the window runs it; the
    // trial encoder is wrapped to tell encoding apart from the rest.
    double extractMs = 0, encodeMs = 0, replaceMs = 0;
    int trials = 0;
    qsizetype logoLength = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        lumvo::jobs::ExtractRequest extract;
        extract.programDirectory = d;
        extract.firmwares = {{{firmware, true}}, 0};
        lumvo::jobs::JobObserver<lumvo::jobs::ExtractItemOutcome> quietExtraction;
        const lumvo::jobs::ExtractResult extracted = lumvo::jobs::runExtractJob(extract, quietExtraction);
        extractMs += double(clock.nsecsElapsed()) / 1e6;
        if (!extracted.lastExtracted) {
            std::fprintf(stderr, "bench_replacement: the extraction failed\n");
            return 1;
        }

        clock.start();
        lumvo::jobs::ReplaceRequest replace;
        replace.programDirectory = d;
        replace.pictures = {{{picture, true}}, 0};
        replace.firmwareSelected = true;
        replace.extracted = extracted.lastExtracted;
        replace.encoding.makeTrialEncoder = [&encodeMs](const QString& directory, const QString& picturePath) {
            return std::make_unique<TimedTrialEncoder>(directory, picturePath, encodeMs);
        };
        lumvo::jobs::JobObserver<lumvo::jobs::ReplaceItemOutcome> quietReplacement;
        const lumvo::jobs::ReplaceResult replaced = lumvo::jobs::runReplaceJob(replace, quietReplacement);
        replaceMs += double(clock.nsecsElapsed()) / 1e6;
        if (replaced.items.size() != 1 || replaced.items[0].status != lumvo::jobs::ReplaceStatus::Written) {
            std::fprintf(stderr, "bench_replacement: the replacement failed\n");
            return 1;
        }
        trials = replaced.items[0].fit.trials;
        logoLength = extracted.lastExtracted->logo.size();
    }

    const double whole = extractMs + replaceMs;
    std::printf("one replacement: 4 MiB firmware, 720x576 logo of %lld bytes, %d encoder trials, mean of %d runs\n",
                static_cast<long long>(logoLength), trials, runs);
    const auto line = [&](const char* name, double ms) {
        std::printf("  %-28s %9.1f ms  %5.1f %%\n", name, ms / runs, 100.0 * ms / whole);
    };
    line("extraction job", extractMs);
    line("replacement job", replaceMs);
    line("  of which encoder trials", encodeMs);
    line("  of which the rest", replaceMs - encodeMs);
    std::printf("  %-28s %9.1f ms\n", "total", whole / runs);
    return 0;
}
