// Small file helpers shared by the window suites.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a file whose path is given as raw bytes, as the file system names it
// (a name need not be valid UTF-8).
inline bool writeFileNamedByBytes(const QByteArray& pathBytes, const QByteArray& content)
{
    std::ofstream out(std::filesystem::path(std::string(pathBytes.constData(), size_t(pathBytes.size()))),
                      std::ios::binary);
    out.write(content.constData(), content.size());
    return bool(out);
}
