// The picture information of the status bar: a file's path, its width and
// height in pixels and its size in kilobytes, as the three part texts.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace lumvo::ui {

// Captions of status-bar parts 0 to 2.
inline constexpr QStringView kFileCaption = u" 文 件：";
inline constexpr QStringView kDimensionsCaption = u" 尺 寸：";
inline constexpr QStringView kSizeCaption = u" 大 小：";

// A caption in the window's language (the window's translations, context "StatusBar").
QString statusCaption(QStringView caption);

// byteCount / 1024 in decimal with at most two fractional digits and no
// trailing zeros: 1536 gives "1.5", 2048 gives "2", 10 gives "0.01".
QString kilobyteText(qint64 byteCount);

struct PictureInfoTexts {
    QString file;        // " 文 件：" + path
    QString dimensions;  // " 尺 寸：" + width + " * " + height; the caption alone when no picture
    QString size;        // " 大 小：" + kilobytes + " KB"; the caption alone when no file
};

// The texts for the file at `path`. A missing path or a folder gives the
// captions alone for dimensions and size; an existing file that is no
// picture (or cannot be read) still shows its size.
PictureInfoTexts pictureInfoTexts(const QString& path);

}  // namespace lumvo::ui
