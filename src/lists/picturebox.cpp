/*
 * Decodes picture file bytes once into a QImage and redraws that stored image into the label
 * whenever it changes or the box is resized, fitted to the contents rectangle with its aspect
 * ratio kept.
 */
#include "lists/picturebox.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void PictureBox::setPictureBytes(const QByteArray& fileBytes)
{
    // QBuffer needs a non-const byte array, so the const input is read through a copy.
    QByteArray bytes = fileBytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A failed read gives a null image, which clears the box just as empty bytes do.
    picture_ = fileBytes.isEmpty() ? QImage() : reader.read();
    showFitted();
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    showFitted();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Refitting starts from the stored full picture, so repeated resizes never blur it.
    showFitted();
}

void PictureBox::showFitted()
{
    if (picture_.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    // Example: a 100x50 picture in a 400x400 room scales to 400x200, is capped to 200x100, and is
    // drawn with the fast, hard-edged transformation since it is not shrinking.
    QSize fitted = picture_.size().scaled(room, Qt::KeepAspectRatio);
    // Small pictures are enlarged at most twice, so pixel art stays crisp.
    if (fitted.width() > picture_.width() * 2)
        fitted = picture_.size() * 2;
    const bool shrinking = fitted.width() < picture_.width();
    const QImage shown =
        picture_.scaled(fitted, Qt::KeepAspectRatio, shrinking ? Qt::SmoothTransformation : Qt::FastTransformation);
    setPixmap(QPixmap::fromImage(shown));
}
