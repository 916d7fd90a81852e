// Status-bar texts of a previewed picture.
#include "engine/pictureinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSize>

#include "engine/pictureconverter.h"

// Bytes as kilobytes of 1024 with at most two decimals and no trailing zeros, e.g. 0 bytes gives
// "0.00", "0.", then "0".
QString kilobyteText(qint64 byteCount)
{
    QString text = QString::number(double(byteCount) / 1024.0, 'f', 2);
    // "1.50" -> "1.5", "2.00" -> "2".
    while (text.endsWith(u'0'))
        text.chop(1);
    // 'f' with two decimals always writes a point, so the zero loop stops there and never eats
    // integer zeros: 10240 bytes gives "10.00", "10.", "10".
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

namespace {

// A caption in the window's language (the window's translations, context "StatusBar").
QString translatedCaption(QStringView caption)
{
    return QCoreApplication::translate("StatusBar", caption.toUtf8().constData());
}

}  // namespace

PictureInfoTexts pictureInfoTexts(const QString& path)
{
    // Each text starts as its bare caption; the file caption carries the path even for a missing
    // file.
    PictureInfoTexts texts{translatedCaption(kFileCaption) + path, translatedCaption(kDimensionsCaption),
                           translatedCaption(kSizeCaption)};
    const QFileInfo file(path);
    // An empty path, a directory, a device or a missing file leaves dimensions and size as bare
    // captions.
    if (path.isEmpty() || !file.isFile())
        return texts;
    const QSize size = pictureSize(path);
    // pictureSize gives QSize(0, 0) for an unreadable picture, so dimensions stay bare while the
    // file size is still shown.
    if (!size.isEmpty())
        texts.dimensions += QString::number(size.width()) + QStringLiteral(" * ") + QString::number(size.height());
    texts.size += kilobyteText(file.size()) + QStringLiteral(" KB");
    return texts;
}
