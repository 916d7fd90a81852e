// Every word the window says about a job: the busy panel's texts, the
// message boxes for refusals and item outcomes, the reasons of failures, and
// the end of a batch. The commands show what these return and never word a
// message themselves. A message the program has always shown keeps its
// words; the reason follows on a line of its own.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "engine/failure.h"
#include "jobs/editjob.h"
#include "jobs/extractjob.h"
#include "jobs/replacejob.h"
#include "ui/dialogservice.h"

namespace lumvo::ui {

struct WindowMessage {
    QString text;
    QString title;  // empty: the box has no title
    MessageIcon icon = MessageIcon::Information;
};

// The busy panel's title during every batch.
QString batchTitle();

QString extractBusyText(const QString& firmwarePath);
std::optional<WindowMessage> extractRefusalMessage(lumvo::jobs::ExtractRefusal refusal);
// The window's own refusals: the current entry of the batch's list is not
// checked, or none is current.
WindowMessage extractCurrentNotCheckedMessage();
// The messages of one image, in order: its failure, or each file that could
// not be written, or its success.
QList<WindowMessage> extractItemMessages(const lumvo::jobs::ExtractItemOutcome& outcome);

QString replaceBusyText(const QString& picturePath);
std::optional<WindowMessage> replaceRefusalMessage(lumvo::jobs::ReplaceRefusal refusal);
WindowMessage replaceCurrentNotCheckedMessage();
std::optional<WindowMessage> replaceItemMessage(const lumvo::jobs::ReplaceItemOutcome& outcome);
// The end of a batch that ran: the success message when every checked picture
// was done, otherwise a summary of what was done and failed; then one line
// per picture in list order: its output file with the scale, PSNR and share
// of the old logo's room, or the picture and why it failed.
WindowMessage replaceFinishedMessage(const lumvo::jobs::ReplaceResult& result, int checkedCount);
// Once per batch that wrote images of a format the tools do not know.
std::optional<WindowMessage> replaceFormatWarning(const lumvo::jobs::ReplaceResult& result);

QString editBusyText(const QString& picturePath);
WindowMessage editCurrentNotCheckedMessage();
std::optional<WindowMessage> editItemMessage(const lumvo::jobs::EditItemOutcome& outcome);
WindowMessage editFinishedMessage(const lumvo::jobs::EditResult& result, int checkedCount);

// "n / m" for the busy panel while a batch runs.
QString batchCounterText(int done, int total);

}  // namespace lumvo::ui
