// A whole-number edit box with an up-down spinner: typing accepts any whole
// number, while the spinner steps only within its own narrower range.
#pragma once

#include <QSpinBox>

namespace lumvo::ui {

class SteppedEdit : public QSpinBox {
    Q_OBJECT
public:
    SteppedEdit(int stepMinimum, int stepMaximum, int value, QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int stepMinimum_;
    int stepMaximum_;
};

}  // namespace lumvo::ui
