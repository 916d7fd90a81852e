/*
 * Runs the built command-line program as a child process in a fresh work folder, with display and
 * locale variables removed and TMPDIR pointed at a private folder, and collects its exit code and
 * output. makeFirmware wraps the logo that the constructor takes in filler bytes, optionally packs
 * the result with the built tools, and caches the bytes per container flag and seed, so later
 * fixtures only write copies. temporaryLeftovers and workingFilesInProgramFolder let tests check
 * afterwards that nothing was left behind.
 */
#include "clifixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <map>
#include <utility>

#include "ffmpegpictures.h"

namespace {

const QString kProgramFolder = QStringLiteral(LUMVO_PROGRAM_DIR);

// Firmware text around the logo: no zero bytes, so no start code either.
QByteArray firmwareFiller(qsizetype size, char seed)
{
    QByteArray bytes(size, '\0');
    // Each byte is '!' plus a value from 0 to 89, so it lies between 33 and 122: printable and
    // never zero. With seed 1, byte 0 is '!'+1 and byte 1 is '!'+8, and the i / 251 term adds one
    // more every 251 bytes.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('!' + (i * 7 + seed + i / 251) % 90);
    return bytes;
}

// The logo and the firmware images come out byte for byte the same each
// time, so each process makes them once with ffmpeg and the real tools and
// every fixture gets fresh copies.
QByteArray& madeLogo()
{
    // Stays empty until a fixture builds the logo; if ffmpeg gives nothing it stays empty, so the
    // next fixture tries again.
    static QByteArray logo;
    return logo;
}

std::map<std::pair<bool, char>, QByteArray>& madeFirmwares()
{
    // Keyed by container flag and seed only: the name is not part of the key, so one build serves
    // every name asked for later.
    static std::map<std::pair<bool, char>, QByteArray> firmwares;
    return firmwares;
}

}  // namespace

QStringList args(std::initializer_list<const char*> items)
{
    QStringList strings;
    for (const char* item : items)
        strings << QString::fromUtf8(item);
    return strings;
}

bool runBuiltTool(const QString& tool, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // True only if the tool ends normally within 120 seconds with exit code 0; a tool that cannot
    // start counts as a failure too.
    process.start(kProgramFolder + QLatin1Char('/') + tool, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList workingFilesInProgramFolder()
{
    QStringList left;
    for (const char* name :
         {"ROML.bin", "ROMN", "ROMN1", "Lumvo.PPM", "Mpgcfg.ini", "Lumvo.mpg", "NEWROM", "TITLE", "MPEG"})
        if (QFileInfo::exists(kProgramFolder + QLatin1Char('/') + QString::fromLatin1(name)))
            left << QString::fromLatin1(name);
    return left;
}

CliFixture::CliFixture()
    : work_(root_.filePath(QStringLiteral("work dir")))
    , temp_(root_.filePath(QStringLiteral("tmp")))
{
    QDir().mkpath(work_);
    QDir().mkpath(temp_);
    if (madeLogo().isEmpty())
        madeLogo() = ffmpegLogoStream(root_.path(), QStringLiteral("160x112"), 2);
    logo_ = madeLogo();
}

QString CliFixture::path(const QString& name) const
{
    return QDir(work_).filePath(name);
}

QString CliFixture::write(const QString& name, const QByteArray& bytes) const
{
    const QString target = path(name);
    // Parent folders are made first. A file that cannot be opened is skipped silently and its path
    // is still returned, so callers that care check with read or exists.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return target;
}

QByteArray CliFixture::read(const QString& name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CliFixture::exists(const QString& name) const
{
    return QFileInfo::exists(path(name));
}

std::unique_ptr<QProcess> CliFixture::start(const QStringList& arguments, const QStringList& localeVariables) const
{
    auto started = std::make_unique<QProcess>();
    QProcess& process = *started;
    process.setWorkingDirectory(work_);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display and no platform plugin: the program must not need one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("TMPDIR"), temp_);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QString::fromLatin1(variable));
    // Each "NAME=value" splits at its first '=': "LANG=zh_CN.UTF-8" sets LANG to zh_CN.UTF-8, and
    // any later '=' stays in the value.
    for (const QString& variable : localeVariables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(kProgramFolder + QStringLiteral("/lumvo-cli"), arguments);
    return started;
}

CliRun CliFixture::run(const QStringList& arguments, const QStringList& localeVariables) const
{
    const std::unique_ptr<QProcess> started = start(arguments, localeVariables);
    QProcess& process = *started;
    CliRun run;
    // After five minutes, or on a crash, the default CliRun comes back with exit code -1 and empty
    // output, so an expected exit code of 0, 1 or 2 fails.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString CliFixture::makeFirmware(const QString& name, bool container, char seed) const
{
    const auto made = madeFirmwares().find({container, seed});
    if (made != madeFirmwares().end())
        return write(name, made->second);
    const QString firmware = makeFirmwareWithTools(name, container, seed);
    // The bytes are read back from the file just made; a failed build caches nothing and returns
    // an empty path.
    if (!firmware.isEmpty())
        madeFirmwares()[{container, seed}] = read(name);
    return firmware;
}

QString CliFixture::makeFirmwareWithTools(const QString& name, bool container, char seed) const
{
    // The layout is 70000 filler bytes, the logo, 20000 filler bytes, the logo again, then 9000,
    // and each filler has its own seed. So the raw image's first logo begins at byte 70000
    // (0x11170), and the whole is 99000 bytes plus twice the logo.
    const QByteArray raw = firmwareFiller(70000, seed) + logo_ + firmwareFiller(20000, char(seed + 1)) + logo_ +
                           firmwareFiller(9000, char(seed + 2));
    const QString firmware = write(name, raw);
    if (!container)
        return firmware;
    const QString unpacked = root_.filePath(QStringLiteral("made-unpacked.bin"));
    // The four tool runs are chained with &&, so the first failure skips the rest; they work in
    // the root folder, outside the work folder.
    const bool made =
        runBuiltTool(QStringLiteral("lib02L.dll"),
                     {QStringLiteral("--wrap"), firmware, unpacked, QStringLiteral("DVD-8202L v1.2")}, root_.path()) &&
        runBuiltTool(QStringLiteral("libchs.dll"), {unpacked, QStringLiteral("64")}, root_.path()) &&
        runBuiltTool(QStringLiteral("lib02L.dll"), {QStringLiteral("0x70"), unpacked, firmware}, root_.path()) &&
        runBuiltTool(QStringLiteral("libchs.dll"), {firmware, QStringLiteral("32")}, root_.path());
    QFile::remove(unpacked);
    return made ? firmware : QString();
}

QStringList CliFixture::temporaryLeftovers() const
{
    QStringList left;
    QDirIterator it(temp_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    return left;
}
