// A picture box: shows a picture given as the bytes of a picture file, fitted
// inside the box with its aspect ratio kept; empty bytes clear it. It can
// also show a decoded TV picture at the shape the TV gives it (its display
// aspect ratio), with the TV's safe areas drawn over it, and a caption line
// along its bottom edge.
#pragma once

#include <QImage>
#include <QLabel>

namespace lumvo::widgets {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture encoded in `fileBytes`; bytes that hold no picture clear the box.
    void setPictureBytes(const QByteArray& fileBytes);
    // Shows a decoded TV picture stretched to displayAspect (width over
    // height as the TV shows it); a null picture clears the box.
    void setTvPicture(const QImage& picture, double displayAspect);
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    // The picture as given, before any fitting or stretching.
    QImage picture() const { return picture_; }
    // Whether the picture is a TV picture, and the shape it is shown at.
    bool showsTvPicture() const { return displayAspect_ > 0; }
    double displayAspect() const { return displayAspect_; }

    // Whether the action-safe (90 %) and title-safe (80 %) frames are drawn
    // over a TV picture; other pictures never get them.
    void setSafeAreaShown(bool shown);
    bool safeAreaShown() const { return safeAreaShown_; }

    // A line of text along the bottom edge; empty hides it. Kept until set again.
    void setCaption(const QString& text);
    QString caption() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();
    void placeCaption();

    QImage picture_;
    double displayAspect_ = 0;  // 0: the picture's own shape
    bool safeAreaShown_ = false;
    QLabel* caption_ = nullptr;
};

}  // namespace lumvo::widgets
