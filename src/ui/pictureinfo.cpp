// Status-bar texts of a previewed picture.
#include "ui/pictureinfo.h"

#include "ui/statusbar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSize>

#include "engine/pictureconverter.h"

using namespace lumvo::engine;

namespace lumvo::ui {

QString kilobyteText(qint64 byteCount)
{
    // Rounding comes before trimming: 1023 bytes gives "1.00", then "1." and then "1".
    QString text = QString::number(double(byteCount) / 1024.0, 'f', 2);
    // "1.50" -> "1.5", "2.00" -> "2".
    while (text.endsWith(u'0'))
        text.chop(1);
    // The 'f' format always writes a point, so the zero trimming stops there and never eats zeros
    // of the whole part: 10240 bytes gives "10.00", then "10." and then "10".
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString statusCaption(QStringView caption)
{
    return StatusBar::tr(caption.toUtf8().constData());
}

PictureInfoTexts pictureInfoTexts(const QString& path)
{
    PictureInfoTexts texts{statusCaption(kFileCaption) + path, statusCaption(kDimensionsCaption),
                           statusCaption(kSizeCaption)};
    const QFileInfo file(path);
    // The file part keeps the path even here; the other two parts stay bare captions.
    if (path.isEmpty() || !file.isFile())
        return texts;
    const QSize size = pictureSize(path);
    if (!size.isEmpty())
        texts.dimensions += QString::number(size.width()) + QStringLiteral(" * ") + QString::number(size.height());
    // The size is added even when no picture size could be read.
    texts.size += kilobyteText(file.size()) + QStringLiteral(" KB");
    return texts;
}

}  // namespace lumvo::ui
