// Status-bar texts of a previewed picture.
#include "engine/pictureinfo.h"

#include <QFileInfo>
#include <QSize>

#include "engine/pictureconverter.h"

QString kilobyteText(qint64 byteCount)
{
    QString text = QString::number(double(byteCount) / 1024.0, 'f', 2);
    // "1.50" -> "1.5", "2.00" -> "2".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

PictureInfoTexts pictureInfoTexts(const QString& path)
{
    PictureInfoTexts texts{kFileCaption.toString() + path, kDimensionsCaption.toString(), kSizeCaption.toString()};
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return texts;
    const QSize size = pictureSize(path);
    if (!size.isEmpty())
        texts.dimensions += QString::number(size.width()) + QStringLiteral(" * ") + QString::number(size.height());
    texts.size += kilobyteText(file.size()) + QStringLiteral(" KB");
    return texts;
}
