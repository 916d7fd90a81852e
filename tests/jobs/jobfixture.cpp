/*
 * Makes the files the job tests work on, inside the QTemporaryDir that JobFolder owns. The
 * constructor copies built tools from LUMVO_PROGRAM_DIR and keeps their permissions. write creates
 * any missing folders and returns the path, or an empty string on a failed or short write;
 * writeTool and read build on write and file. The free functions build logo streams, filler, a
 * gradient BMP and entry lists in memory.
 */
#include "jobfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

JobFolder::JobFolder(const QStringList& tools)
{
    for (const QString& name : tools) {
        const QString source = QStringLiteral(LUMVO_PROGRAM_DIR) + QLatin1Char('/') + name;
        QFile::copy(source, file(name));
        // Copying the source's permissions keeps an executable tool executable in the folder.
        QFile::setPermissions(file(name), QFile::permissions(source));
    }
}

QString JobFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return path;
}

void JobFolder::writeTool(const QString& name, const QByteArray& scriptBody) const
{
    const QString path = write(name, "#!/bin/sh\n" + scriptBody);
    // write has already put the shell line in front; adding owner-execute to the file's mode lets
    // the script run by its path.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

bool JobFolder::exists(const QString& name) const
{
    return QFileInfo::exists(file(name));
}

QByteArray JobFolder::read(const QString& name) const
{
    QFile in(file(name));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray logoStream(qsizetype length, char filler)
{
    // The two 4-byte codes make up the 8 that is subtracted, so the result is exactly length
    // bytes: logoStream(300) is 4 + 292 + 4. The length must be at least 8.
    return QByteArray::fromHex("000001b3") + QByteArray(length - 8, filler) + QByteArray::fromHex("000001b7");
}

QByteArray fillerBytes(qsizetype length, char filler)
{
    return QByteArray(length, filler);
}

QByteArray bmpPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

lumvo::jobs::JobEntryList entries(const QList<QPair<QString, bool>>& pathsAndChecks)
{
    lumvo::jobs::JobEntryList list;
    for (const auto& [path, checked] : pathsAndChecks)
        list.entries.push_back({path, checked});
    return list;
}
