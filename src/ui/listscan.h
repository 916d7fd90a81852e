// A folder scan that fills a check-list box: the walk runs on a worker
// thread, what it finds is added on the UI thread.
#pragma once

#include <QString>

#include "engine/stopsignal.h"

class QObject;

namespace lumvo::widgets {
class CheckListBox;
}  // namespace lumvo::widgets

namespace lumvo::ui {

// Appends every file under `folder` matching `patterns` ("*.bmp;*.jpg") to
// `list`; `folder` gets a trailing separator when it lacks one. uiObject
// lives on the UI thread; the scan ends early when `stop` is raised.
void scanFolderIntoList(QObject* uiObject, const engine::StopSignal& stop, QString& folder, const QString& patterns,
                        widgets::CheckListBox* list);

}  // namespace lumvo::ui
