#include "ui/batchguard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "app/busypanel.h"
#include "ui/tabcontrol.h"
#include "ui/windowframe.h"

namespace lumvo::ui {

namespace {

// A widget's own setting, not the state it inherits from a disabled parent,
// so that restoring it never disables a widget for good.
bool isEnabled(QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        return !widget->testAttribute(Qt::WA_ForceDisabled);
    if (auto* action = qobject_cast<QAction*>(object))
        return action->isEnabled();
    return true;
}

void setEnabled(QObject* object, bool enabled)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setEnabled(enabled);
}

bool takesInput(const QObject* object)
{
    return qobject_cast<const QAbstractButton*>(object) || qobject_cast<const QLineEdit*>(object) ||
           qobject_cast<const QAbstractSlider*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QAbstractItemView*>(object) || qobject_cast<const QComboBox*>(object);
}

// The parts of a compound control (a list's scroll bars, a spin box's edit
// box) follow the control itself.
bool isPartOfInputControl(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        if (takesInput(parent) || qobject_cast<const QTabBar*>(parent))
            return true;
    return false;
}

// Every control through which the user can start a command or change a list:
// each input widget of the window (buttons, check boxes, edit boxes, sliders,
// spin boxes, lists, the page tab bar) except the busy panel's own, and each
// menu item. Found by kind, so a control added later is covered as well.
QList<QObject*> commandControls(const WindowFrame& frame)
{
    const FrameControls& c = frame.controls();
    QWidget& window = frame.window();
    QList<QObject*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Inner page tab bars only switch what is shown; the outer one runs the page change.
        const bool isControl = takesInput(widget) || widget == c.outerTabs->tabBar();
        const bool inBusyPanel = widget == c.busyPanel || c.busyPanel->isAncestorOf(widget);
        if (isControl && !inBusyPanel && !isPartOfInputControl(widget, &window))
            controls.append(widget);
    }
    for (QMenuBar* menuBar : window.findChildren<QMenuBar*>())
        for (QMenu* menu : menuBar->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && !action->menu())
                    controls.append(action);
    return controls;
}

}  // namespace

BatchGuard::BatchGuard(WindowFrame& frame)
    : frame_(frame)
{
    for (QObject* control : commandControls(frame)) {
        earlierStates_.append({QPointer<QObject>(control), isEnabled(control)});
        setEnabled(control, false);
    }
    ++frame_.batchDepth_;
}

BatchGuard::~BatchGuard()
{
    --frame_.batchDepth_;
    for (const auto& [control, wasEnabled] : earlierStates_)
        if (control)
            setEnabled(control, wasEnabled);
    if (frame_.batchDepth_ == 0)
        frame_.batchEnded();
}

}  // namespace lumvo::ui
