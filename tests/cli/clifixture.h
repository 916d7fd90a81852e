// Running the built lumvo-cli as a user would: in a folder of its own (whose
// name holds a space), with no display, a private temporary folder that
// must be empty afterwards, and firmware and pictures made by the test.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <ostream>

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliFixture {
public:
    CliFixture();

    // The folder the program runs in ("…/work dir").
    QString workFolder() const { return work_; }
    QString path(const QString& name) const;
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

    // Runs lumvo-cli with the arguments in the work folder and waits for it.
    // The locale variables that choose its language (LC_ALL, LC_MESSAGES,
    // LANG, LANGUAGE) are left out, so it speaks English, unless given here
    // as "NAME=value".
    CliRun run(const QStringList& arguments, const QStringList& localeVariables = {}) const;
    // Starts lumvo-cli as run() does, without waiting for it.
    std::unique_ptr<QProcess> start(const QStringList& arguments, const QStringList& localeVariables = {}) const;

    // A firmware holding an ffmpeg logo twice between bytes without start
    // codes: a raw image, or that image made into our packed container with
    // the real tools (once per process; later calls copy the bytes made
    // then). Returns its path.
    QString makeFirmware(const QString& name, bool container, char seed = 1) const;
    // The logo the firmwares hold.
    QByteArray logo() const { return logo_; }

    // The program's private temporary folder (its TMPDIR), and what is left there.
    QString temporaryFolder() const { return temp_; }
    QStringList temporaryLeftovers() const;

private:
    QString makeFirmwareWithTools(const QString& name, bool container, char seed) const;

    QTemporaryDir root_;
    QString work_;
    QString temp_;
    QByteArray logo_;
};

// UTF-8 literals as strings: a command line's arguments, or lines expected in its output.
QStringList args(std::initializer_list<const char*> items);

// Runs a built tool (lib02L.dll, libchs.dll) with the arguments; true when it succeeded.
bool runBuiltTool(const QString& tool, const QStringList& arguments, const QString& folder);

// The program's own folder must never receive a working file.
QStringList workingFilesInProgramFolder();

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
