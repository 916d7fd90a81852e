/*
 * Shows a picture in a label-based box, scaled to fit the contents area, with a wrapped caption
 * strip laid over its bottom edge. Every setter stores the undecoded source image and a display
 * aspect, then showFitted rescales from that stored source, so repeated resizes never stack
 * scaling losses. resizeEvent reruns showFitted and then placeCaption. A display aspect above zero
 * marks a TV picture: it is stretched to that shape and may get the two safe-area frames painted
 * onto the scaled copy.
 */
#include "widgets/picturebox.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace lumvo::widgets {

namespace {

// The share of a TV picture's width and height inside each safe area:
// action (what is surely on screen) and title (where text is safely read).
constexpr double kActionSafeShare = 0.90;
constexpr double kTitleSafeShare = 0.80;

QRect centredShare(const QRect& whole, double share)
{
    const int width = int(std::lround(whole.width() * share));
    const int height = int(std::lround(whole.height() * share));
    return QRect(whole.x() + (whole.width() - width) / 2, whole.y() + (whole.height() - height) / 2, width, height);
}

void drawSafeAreas(QImage& shown)
{
    // Paints directly onto the scaled copy; the painter finishes when it leaves scope.
    QPainter painter(&shown);
    const QRect whole = shown.rect();
    QPen action(QColor(255, 255, 0, 200), 1, Qt::DashLine);
    painter.setPen(action);
    // Shrinking by one pixel keeps the one-pixel outline inside the rectangle, since QPainter
    // draws a rectangle's right and bottom edges one pixel past its width and height.
    painter.drawRect(centredShare(whole, kActionSafeShare).adjusted(0, 0, -1, -1));
    QPen title(QColor(0, 255, 255, 200), 1, Qt::DashLine);
    painter.setPen(title);
    painter.drawRect(centredShare(whole, kTitleSafeShare).adjusted(0, 0, -1, -1));
}

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
    , caption_(new QLabel(this))
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    caption_->setObjectName(QStringLiteral("previewCaption"));
    // Caption strings are never read as rich text.
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    caption_->setAlignment(Qt::AlignCenter);
    // Without auto-fill the semi-transparent black Window colour set below would not be painted.
    caption_->setAutoFillBackground(true);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 170));
    palette.setColor(QPalette::WindowText, Qt::white);
    caption_->setPalette(palette);
    caption_->hide();
}

void PictureBox::setPictureBytes(const QByteArray& fileBytes)
{
    // QBuffer needs a non-const QByteArray, hence the local copy.
    QByteArray bytes = fileBytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Applies the file's orientation metadata while decoding, so rotated photos show upright.
    reader.setAutoTransform(true);
    // Empty bytes skip the reader; bytes that decode to nothing give a null image, which
    // showFitted turns into an empty box.
    picture_ = fileBytes.isEmpty() ? QImage() : reader.read();
    displayAspect_ = 0;
    showFitted();
}

void PictureBox::setTvPicture(const QImage& picture, double displayAspect)
{
    picture_ = picture;
    // `!(displayAspect > 0)` also catches NaN, so NaN, zero, negative aspects and any null picture
    // all fall back to the picture's own shape.
    displayAspect_ = picture.isNull() || !(displayAspect > 0) ? 0 : displayAspect;
    showFitted();
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    displayAspect_ = 0;
    showFitted();
}

void PictureBox::setSafeAreaShown(bool shown)
{
    // An unchanged flag skips a needless rescale.
    if (shown == safeAreaShown_)
        return;
    safeAreaShown_ = shown;
    showFitted();
}

void PictureBox::setCaption(const QString& text)
{
    caption_->setText(text);
    // The tooltip keeps the full text where placeCaption's height cap clips the wrapped lines.
    caption_->setToolTip(text);
    caption_->setVisible(!text.isEmpty());
    placeCaption();
}

QString PictureBox::caption() const
{
    return caption_->text();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so contentsRect already reflects the new size.
    QLabel::resizeEvent(event);
    showFitted();
    placeCaption();
}

void PictureBox::placeCaption()
{
    const QRect room = contentsRect();
    // Uses the height the wrapped text needs at the full content width, capped at the content
    // height; bottom() is the last row, so +1 puts the strip flush with the bottom edge.
    const int height = qMin(room.height(), caption_->heightForWidth(room.width()));
    caption_->setGeometry(room.left(), room.bottom() + 1 - height, room.width(), height);
    caption_->raise();
}

void PictureBox::showFitted()
{
    // clear() drops the previous pixmap, so a null picture leaves the box empty.
    if (picture_.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    // A TV picture takes the TV's shape: its height is kept and its width
    // follows the display aspect ratio.
    const QSize shape = showsTvPicture()
                            ? QSize(qMax(1, int(std::lround(picture_.height() * displayAspect_))), picture_.height())
                            : picture_.size();
    // For example, a 720×576 TV picture at aspect 4/3 has shape 768×576, and in a 400×300 room it
    // fits at 400×300.
    QSize fitted = shape.scaled(room, Qt::KeepAspectRatio);
    // Small pictures are enlarged at most twice, so pixel art stays crisp.
    if (fitted.width() > shape.width() * 2)
        fitted = shape * 2;
    // Smooth scaling is used when shrinking and for every TV picture, whose stretch is
    // non-uniform; enlarging a file picture, or keeping it at its own width, uses nearest-pixel
    // scaling.
    const bool smooth = fitted.width() < picture_.width() || showsTvPicture();
    // A TV picture must ignore its pixel aspect, because `fitted` already has the display shape.
    QImage shown = picture_.scaled(fitted, showsTvPicture() ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                                   smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (showsTvPicture() && safeAreaShown_) {
        // QPainter cannot draw on every image format, indexed ones for instance; RGB32 always
        // takes the frames.
        shown = shown.convertToFormat(QImage::Format_RGB32);
        drawSafeAreas(shown);
    }
    setPixmap(QPixmap::fromImage(shown));
}

}  // namespace lumvo::widgets
