// The status bar of the main window: parts of fixed widths laid out left to
// right, each with a text; the last part takes the rest of the width.
#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace lumvo::ui {

class StatusBar : public QFrame {
    Q_OBJECT
public:
    // widths: one entry per part; the last part's width is whatever remains.
    StatusBar(const QList<int>& widths, const QStringList& texts, QWidget* parent = nullptr);

    int partCount() const { return int(parts_.size()); }
    // The tooltip says the text in full; another tooltip may be given.
    void setPartText(int index, const QString& text, const QString& toolTip = QString());
    QString partText(int index) const;
    int partLeft(int index) const;
    int partWidth(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void fitPartText(int index);

    QList<int> widths_;
    QList<QLabel*> parts_;
};

}  // namespace lumvo::ui
