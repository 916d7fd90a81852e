// A picture box: shows a picture given as the bytes of a picture file, fitted
// inside the box with its aspect ratio kept; empty bytes clear it.
#pragma once

#include <QImage>
#include <QLabel>

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture encoded in `fileBytes`; bytes that hold no picture clear the box.
    void setPictureBytes(const QByteArray& fileBytes);
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    QImage picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();

    QImage picture_;
};
