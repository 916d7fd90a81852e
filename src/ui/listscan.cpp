#include "ui/listscan.h"

#include <QElapsedTimer>

#include "engine/folderscan.h"
#include "ui/workerthread.h"
#include "widgets/checklistbox.h"
#include "widgets/listentries.h"

using namespace lumvo::engine;
using namespace lumvo::widgets;

namespace lumvo::ui {

namespace {

// Milliseconds between two batches of found files shown during a scan.
constexpr qint64 kShowInterval = 15;

}  // namespace

void scanFolderIntoList(QObject* uiObject, const StopSignal& stop, QString& folder, const QString& patterns,
                        CheckListBox* list)
{
    // What the walk finds is added to the list in batches at most every few
    // milliseconds, each making its last entry the current one: whoever
    // looks at the list sees the last entry found current, as if it had been
    // set at every append. Moving the current entry makes the list lay out
    // all its entries again, so doing that for every folder of a large tree
    // would cost time in proportion to the list's length per folder.
    QList<QByteArray> found;
    QElapsedTimer sinceShown;
    const auto showFound = [uiObject, list, &found] {
        callOnThreadOf(uiObject, [list, &found] {
            int appended = -1;
            for (const QByteArray& path : std::as_const(found))
                appended = addEntryBytes(*list, path);
            if (appended >= 0)
                list->setCurrentIndexQuietly(appended);
        });
        found.clear();
    };
    FolderScanCallbacks callbacks;
    callbacks.stopRequested = [stop] { return stop.stopRequested(); };
    callbacks.filesFound = [&](const QList<QByteArray>& paths) {
        found += paths;
        if (!sinceShown.isValid() || sinceShown.elapsed() >= kShowInterval) {
            showFound();
            sinceShown.start();
        }
    };
    QString scanned = folder;
    runOnWorkerThread([&] {
        scanFolderTree(scanned, patterns, callbacks);
        showFound();
    });
    folder = scanned;
}

}  // namespace lumvo::ui
