// Words for each kind of failure; the subject is a path or a tool's name and
// the detail the system's or the tool's own words, added when there are any.
#include "failuretext.h"

namespace lumvo::cli {

namespace {

QString withDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral(": ") + detail;
}

}  // namespace

QString describeFailure(const Failure& failure)
{
    const QString subject = QLatin1Char('"') + failure.subject + QLatin1Char('"');
    switch (failure.kind) {
    case FailureKind::None:
        return QStringLiteral("no failure");
    case FailureKind::FileMissing:
        return QStringLiteral("no such file %1").arg(subject);
    case FailureKind::NotAPicture:
        return QStringLiteral("%1 is not a readable BMP or JPEG picture").arg(subject);
    case FailureKind::CannotRead:
        return withDetail(QStringLiteral("cannot read %1").arg(subject), failure.detail);
    case FailureKind::CannotWrite:
        return withDetail(QStringLiteral("cannot write %1").arg(subject), failure.detail);
    case FailureKind::CannotRemove:
        return withDetail(QStringLiteral("cannot remove the working file %1").arg(subject), failure.detail);
    case FailureKind::ToolMissing:
        return withDetail(QStringLiteral("cannot start the tool %1").arg(subject), failure.detail);
    case FailureKind::ToolFailed:
        return withDetail(QStringLiteral("the tool %1 failed").arg(subject), failure.detail);
    case FailureKind::NoOutput:
        return QStringLiteral("the tool wrote no %1").arg(subject);
    case FailureKind::EmptyOutput:
        return QStringLiteral("the tool left %1 empty").arg(subject);
    case FailureKind::NoLogo:
        return QStringLiteral("no MPEG-1 logo (sequence header through end code) found in %1").arg(subject);
    }
    return QStringLiteral("unknown failure");
}

}  // namespace lumvo::cli
