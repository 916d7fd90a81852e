// The busy panel: a framed panel with a title, a looping animation, a
// progress message and a cancel button, shown above the tab controls while a
// batch runs.
#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>

class QLabel;
class QPushButton;
class QTimer;

namespace lumvo::app {

class BusyPanel : public QFrame {
    Q_OBJECT
public:
    explicit BusyPanel(QWidget* parent = nullptr);

    // Shows or hides the panel, then sets its title and its message.
    void setBusyPanel(const QString& message, const QString& title, bool visible);

    // "n / m" of a batch, in the panel's top right corner; empty hides it.
    void setCounter(const QString& text);

    QString title() const;
    QString message() const;
    QString counter() const;
    QPushButton* cancelButton() const { return cancelButton_; }
    int animationFrameCount() const { return int(frames_.size()); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showNextFrame();

    QLabel* titleLabel_;
    QLabel* animation_;
    QLabel* messageLabel_;
    QLabel* counterLabel_;
    QPushButton* cancelButton_;
    QTimer* animationTimer_;
    QList<QPixmap> frames_;
    int frameIndex_ = 0;
};

}  // namespace lumvo::app
