// Every word the window says about a job: the busy panel's texts and the
// message boxes for refusals, item outcomes and the end of a batch. The
// commands show what these return and never word a message themselves.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "jobs/editjob.h"
#include "jobs/extractjob.h"
#include "jobs/replacejob.h"
#include "ui/dialogservice.h"

struct WindowMessage {
    QString text;
    QString title;  // empty: the box has no title
    MessageIcon icon = MessageIcon::Information;
};

// The busy panel's title during every batch.
QString batchTitle();

QString extractBusyText(const QString& firmwarePath);
std::optional<WindowMessage> extractRefusalMessage(lumvo::jobs::ExtractRefusal refusal);
// The messages of one image, in order: its failure, or each file that could
// not be written, or its success.
QList<WindowMessage> extractItemMessages(const lumvo::jobs::ExtractItemOutcome& outcome);

QString replaceBusyText(const QString& picturePath);
std::optional<WindowMessage> replaceRefusalMessage(lumvo::jobs::ReplaceRefusal refusal);
std::optional<WindowMessage> replaceItemMessage(const lumvo::jobs::ReplaceItemOutcome& outcome);
WindowMessage replaceFinishedMessage();

QString editBusyText(const QString& picturePath);
std::optional<WindowMessage> editRefusalMessage(lumvo::jobs::EditRefusal refusal);
std::optional<WindowMessage> editItemMessage(const lumvo::jobs::EditItemOutcome& outcome);
WindowMessage editFinishedMessage();
