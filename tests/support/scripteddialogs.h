// A DialogService for tests: records every message box and modal window, and
// answers file and folder dialogs from queues (an empty answer = cancelled).
#pragma once

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

#include "ui/dialogservice.h"

struct RecordedMessage {
    QString text;
    QString title;
    lumvo::ui::MessageIcon icon;
};

class ScriptedDialogs : public lumvo::ui::DialogService {
public:
    QList<RecordedMessage> messages;
    QList<lumvo::ui::FileDialogRequest> fileRequests;
    QStringList folderPrompts;
    QStringList modalWindowTitles;

    // Answers, taken in order; when a queue is empty the dialog counts as cancelled.
    QQueue<QString> fileAnswers;
    QQueue<QString> folderAnswers;

    // Runs inside showMessage, e.g. to click the busy panel's cancel button
    // at a chosen moment of a batch.
    std::function<void(const RecordedMessage&)> onMessage;
    // Runs inside runModal with the window that would be shown.
    std::function<void(QDialog&)> onModal;

    void showMessage(QWidget*, const QString& text, const QString& title, lumvo::ui::MessageIcon icon) override
    {
        messages.append({text, title, icon});
        if (onMessage)
            onMessage(messages.constLast());
    }

    QString chooseFile(QWidget*, const lumvo::ui::FileDialogRequest& request) override
    {
        fileRequests.append(request);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }

    QString chooseFolder(QWidget*, const QString& prompt) override
    {
        folderPrompts.append(prompt);
        return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
    }

    void runModal(QDialog& dialog) override
    {
        modalWindowTitles.append(dialog.windowTitle());
        if (onModal)
            onModal(dialog);
    }

    // Each message's first line: the message itself, without the reason
    // that follows it on a line of its own.
    QStringList messageHeadlines() const
    {
        QStringList headlines;
        for (const RecordedMessage& message : messages)
            headlines << message.text.section(QLatin1Char('\n'), 0, 0);
        return headlines;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& message : messages)
            texts << message.text;
        return texts;
    }
};
