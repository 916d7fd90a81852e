// Shared pieces of the job tests: a temporary program directory with the
// built tools, small files made in code, and an observer that records what a
// job told it and can ask for a cancel after a number of items.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

#include "jobs/jobentries.h"
#include "jobs/jobobserver.h"

class JobFolder {
public:
    // Copies the named built tools ("lib02L.dll", ...) into the folder.
    explicit JobFolder(const QStringList& tools = {});

    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.filePath(name); }
    // Writes bytes to the named file (folders made on the way) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    // Writes an executable shell script standing in for a tool.
    void writeTool(const QString& name, const QByteArray& scriptBody) const;
    bool exists(const QString& name) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir folder_;
};

// A logo stream: the sequence header code, `length - 8` filler bytes, the end code.
QByteArray logoStream(qsizetype length, char filler = '\x55');
// Bytes without any MPEG start code.
QByteArray fillerBytes(qsizetype length, char filler = 'A');
// A small BMP picture.
QByteArray bmpPicture(int width, int height);

// Entries as a list shows them: paths with their check marks, and the current index.
lumvo::jobs::JobEntryList entries(const QList<QPair<QString, bool>>& pathsAndChecks);

template <typename Outcome>
class RecordingObserver : public lumvo::jobs::JobObserver<Outcome> {
public:
    // cancelAfter: answer "cancel" once this many items have finished (-1: never).
    explicit RecordingObserver(int cancelAfter = -1)
        : cancelAfter_(cancelAfter)
    {}

    void itemStarted(const lumvo::jobs::JobItem& item) override
    {
        events << QStringLiteral("start %1").arg(item.index);
    }
    void itemStep(const lumvo::jobs::JobItem& item, lumvo::jobs::JobStep step) override
    {
        events << QStringLiteral("step %1 %2").arg(item.index).arg(int(step));
    }
    void progress(qint64 done, qint64 total) override
    {
        lastDone = done;
        lastTotal = total;
    }
    void itemFinished(const lumvo::jobs::JobItem& item, const Outcome&) override
    {
        events << QStringLiteral("finish %1").arg(item.index);
        ++finished_;
    }
    bool cancelRequested() override { return cancelAfter_ >= 0 && finished_ >= cancelAfter_; }

    QStringList events;
    qint64 lastDone = -1;
    qint64 lastTotal = -1;

private:
    int cancelAfter_;
    int finished_ = 0;
};

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
