// The walk of a cancellable batch over a check-list box, shared by the edit
// and replace batches.
#pragma once

#include "lists/checklistbox.h"

// Visits the checked entries of `list` in order. The count is read once;
// before each entry its check is read and then `keepRunning` is tested (the
// busy panel's cancel button sets it to 0 while events are processed), so a
// cancel ends the walk before the next entry. Unchecked entries are passed
// over; each visited entry becomes the current one without running the
// list's selection handler. `visit(index)` returns false to end the batch at
// once. Returns false when a visit ended it, true otherwise (also on cancel).
template <typename Visit>
bool walkCheckedEntries(CheckListBox& list, const int& keepRunning, Visit&& visit)
{
    const int count = list.entryCount();
    for (int index = 0; index < count; ++index) {
        const bool checked = list.isEntryChecked(index);
        if (keepRunning != 1)
            break;
        if (!checked)
            continue;
        list.setCurrentIndexQuietly(index);
        if (!visit(index))
            return false;
    }
    return true;
}
