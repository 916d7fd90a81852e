#include "editingfixture.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "engine/pictureconverter.h"
#include "widgets/checklistbox.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

EditingFixture::EditingFixture(const QByteArray& standInEncoderScript)
{
    // The encoder must be there at start-up, or the edit button starts disabled.
    installStandInEncoder(standInEncoderScript);
    open();
}

CheckListBox* EditingFixture::editList() const
{
    return control<CheckListBox>("编辑画面_列表框");
}

QPushButton* EditingFixture::editButton() const
{
    return control<QPushButton>("编辑_按钮");
}

QString EditingFixture::addPicture(const QString& fileName, const QByteArray& bytes, bool checked)
{
    return addPictureEntry(editList(), fileName, bytes, checked);
}

QString EditingFixture::addMissingPicture(const QString& fileName)
{
    return addMissingPictureEntry(editList(), fileName);
}

void EditingFixture::installStandInEncoder(const QByteArray& scriptBody) const
{
    // The log line comes before the body, so a body that exits early still counts as a run.
    const QString path =
        writeFile(QStringLiteral("Lumvo.dll"), "#!/bin/sh\necho run >> encoder-runs.log\n" + scriptBody);
    // The execute bits are added to the current permissions so the shell can run the file as a
    // program.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

int EditingFixture::encoderRunCount() const
{
    // A log that was never written reads as empty, which gives zero runs.
    return int(readFile(file(QStringLiteral("encoder-runs.log"))).count('\n'));
}

QByteArray EditingFixture::readFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

std::optional<QByteArray> arrayBytesOf(const QByteArray& arrayText)
{
    // The opening marker is six bytes long, hence the +6 offsets below.
    const qsizetype open = arrayText.indexOf(" = {\r\n");
    const qsizetype close = arrayText.lastIndexOf("\r\n};");
    if (open < 0 || close < open)
        return std::nullopt;
    const QString body = QString::fromLatin1(arrayText.mid(open + 6, close - open - 6));
    static const QRegularExpression entry(QStringLiteral("0x([0-9A-F]{2})"));
    QByteArray bytes;
    for (const QRegularExpressionMatch& match : entry.globalMatch(body))
        bytes.append(char(match.captured(1).toInt(nullptr, 16)));
    // For example, body "0x41,0x00" gives 41 00, and the chop leaves 41. Body "0x00" gives an
    // empty but present result. A body without a trailing 0x00 gives nothing.
    if (bytes.isEmpty() || bytes.back() != '\0')
        return std::nullopt;
    bytes.chop(1);
    return bytes;
}

QByteArray ppmOfPicture(const QByteArray& pictureBytes)
{
    QTemporaryDir folder;
    QFile picture(folder.filePath(QStringLiteral("picture")));
    if (!picture.open(QIODevice::WriteOnly) || picture.write(pictureBytes) != pictureBytes.size())
        return {};
    picture.close();
    const QString ppm = folder.filePath(QStringLiteral("picture.ppm"));
    // A failed conversion returns empty bytes, so a comparison against a real array's bytes fails.
    if (convertPicture(picture.fileName(), ppm).failed())
        return {};
    return EditingFixture::readFile(ppm);
}
