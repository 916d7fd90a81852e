/*
 * Builds the busy panel's children at fixed pixel positions and leaves the panel hidden. Its
 * animation timer runs only while the panel is visible, since showEvent starts it and hideEvent
 * stops it. Each 80 ms tick steps frameIndex_ cyclically through frames_. setBusyPanel changes
 * visibility and raises the panel when showing it. The getters read the label texts back.
 */
#include "app/busypanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/busyanimation.h"
#include "engine/programversion.h"

using namespace lumvo::engine;

namespace lumvo::app {

namespace {

QFrame* horizontalLine(QWidget* parent, const QString& name, const QRect& rect)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(rect);
    return line;
}

}  // namespace

BusyPanel::BusyPanel(QWidget* parent)
    : QFrame(parent)
    , frames_(busyAnimationFrames())
{
    setObjectName(QStringLiteral("提示框_画板"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setGeometry(64, 147, 396, 119);

    titleLabel_ = new QLabel(QString::fromLatin1(kProgramName), this);
    titleLabel_->setObjectName(QStringLiteral("标题_标签"));
    titleLabel_->setGeometry(7, 5, 180, 16);

    horizontalLine(this, QStringLiteral("外形框1"), QRect(0, 24, 393, 1));

    animation_ = new QLabel(this);
    animation_->setObjectName(QStringLiteral("图片框2"));
    animation_->setGeometry(14, 32, 48, 48);
    animation_->setAlignment(Qt::AlignCenter);
    // frames_ must not be empty; the default call gives 12 frames.
    animation_->setPixmap(frames_.constFirst());

    messageLabel_ = new QLabel(tr("正在编辑文件,请稍候..."), this);
    messageLabel_->setObjectName(QStringLiteral("信息_标签"));
    messageLabel_->setGeometry(70, 43, 306, 24);

    horizontalLine(this, QStringLiteral("外形框3"), QRect(9, 83, 374, 1));

    counterLabel_ = new QLabel(this);
    counterLabel_->setObjectName(QStringLiteral("batchCounterLabel"));
    counterLabel_->setGeometry(260, 5, 124, 16);
    counterLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cancelButton_ = new QPushButton(tr("取 消"), this);
    cancelButton_->setObjectName(QStringLiteral("取消编辑_按钮"));
    cancelButton_->setGeometry(317, 88, 66, 25);
    cancelButton_->setFlat(true);
    cancelButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2f6fd0; color: white; border: 1px solid #1d4f9e; border-radius: 3px; }"
        "QPushButton:hover { background: #3b80e8; }"
        "QPushButton:pressed { background: #1d4f9e; }"));

    animationTimer_ = new QTimer(this);
    // At 80 ms per frame, 12 frames make one turn of the ring in 0.96 s.
    animationTimer_->setInterval(80);
    connect(animationTimer_, &QTimer::timeout, this, &BusyPanel::showNextFrame);

    // Hidden from the start, so the timer begins only when a later show delivers a show event.
    hide();
}

void BusyPanel::setBusyPanel(const QString& message, const QString& title, bool visible)
{
    setVisible(visible);
    // Raising puts the panel above sibling widgets created after it.
    if (visible)
        raise();
    titleLabel_->setText(title);
    messageLabel_->setText(message);
}

QString BusyPanel::title() const
{
    return titleLabel_->text();
}

void BusyPanel::setCounter(const QString& text)
{
    counterLabel_->setText(text);
}

QString BusyPanel::counter() const
{
    return counterLabel_->text();
}

QString BusyPanel::message() const
{
    return messageLabel_->text();
}

void BusyPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    animationTimer_->start();
}

void BusyPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // frameIndex_ is kept, so a panel shown again resumes from the frame it stopped on.
    animationTimer_->stop();
}

void BusyPanel::showNextFrame()
{
    // Wraps the last frame back to the first, e.g. 11 to 0 with 12 frames.
    frameIndex_ = (frameIndex_ + 1) % int(frames_.size());
    animation_->setPixmap(frames_[frameIndex_]);
}

}  // namespace lumvo::app
