#include "ui/batchguard.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>

#include "lists/checklistbox.h"
#include "ui/mainwindow.h"
#include "ui/tabcontrol.h"

namespace {

bool isEnabled(QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->isEnabled();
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

}  // namespace

BatchGuard::BatchGuard(MainWindow& window)
    : window_(window)
{
    const MainControls& c = window.controls();
    const QList<QObject*> commandControls = {
        c.outerTabs->tabBar(), c.typedName,           c.editList,          c.selectAll,
        c.compressionSlider,   c.editButton,          c.saveAsButton,      c.arrayName,
        c.browseButton,        c.storeSettingsButton, c.replaceList,       c.binList,
        c.extractButton,       c.replaceButton,       c.writeCArray,       c.writeMpg,
        c.minimumScale,        c.maximumTrials,       c.openFileAction,    c.openDirectoryAction,
        c.loadListAction,      c.saveListAction,      c.deleteEntryAction, c.clearListAction,
        c.exitAction,          c.aboutAction,
    };
    for (QObject* control : commandControls) {
        earlierStates_.append({QPointer<QObject>(control), isEnabled(control)});
        setEnabled(control, false);
    }
    ++window_.batchDepth_;
}

BatchGuard::~BatchGuard()
{
    --window_.batchDepth_;
    for (const auto& [control, wasEnabled] : earlierStates_)
        if (control)
            setEnabled(control, wasEnabled);
}
