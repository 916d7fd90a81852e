// The up-down edit of the replace settings: the spinner keeps to its own
// range while typed whole numbers are taken as they are.
#include "ui/steppededit.h"

namespace lumvo::ui {

SteppedEdit::SteppedEdit(int stepMinimum, int stepMaximum, int value, QWidget* parent)
    : QSpinBox(parent)
    , stepMinimum_(stepMinimum)
    , stepMaximum_(stepMaximum)
{
    setRange(0, 9999);
    setValue(value);
}

void SteppedEdit::stepBy(int steps)
{
    setValue(qBound(stepMinimum_, value() + steps, stepMaximum_));
}

QAbstractSpinBox::StepEnabled SteppedEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < stepMaximum_)
        enabled |= StepUpEnabled;
    if (value() > stepMinimum_)
        enabled |= StepDownEnabled;
    return enabled;
}

}  // namespace lumvo::ui
