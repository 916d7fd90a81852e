// The window's wording of job outcomes. Paths are shown as the lists show
// them; base names as the output files are named.
#include "ui/jobmessages.h"

#include <QCoreApplication>

#include "engine/programfiles.h"
#include "engine/programversion.h"
#include "ui/failuretext.h"
#include "ui/previewtexts.h"

#include <algorithm>

using namespace lumvo::engine;

namespace lumvo::ui {

using namespace lumvo::jobs;

namespace {

// The translation context of every text below.
struct JobMessages {
    Q_DECLARE_TR_FUNCTIONS(JobMessages)
};

WindowMessage information(const QString& text, const QString& title = {})
{
    return {text, title, MessageIcon::Information};
}

WindowMessage error(const QString& text, const QString& title = {})
{
    return {text, title, MessageIcon::Error};
}

// A message the program has always shown, with the reason on a line of its own.
QString withReason(const QString& message, const Failure& failure)
{
    return failure.failed() ? message + QLatin1Char('\n') + failureText(failure) : message;
}

WindowMessage missingFile(const QString& path)
{
    return error(JobMessages::tr("“%1”文件不存在！").arg(path), batchTitle());
}

// One line per failed item: its path and its reason.
struct FailedItem {
    QString path;
    QString reason;
};

// A failed file's line in a summary: the file and why, or the reason alone
// when it names the file already ("“a.bmp”文件不存在"), so no line names
// its file twice.
QString failedItemLine(const QString& path, const QString& reason)
{
    if (reason.contains(path))
        return reason;
    return JobMessages::tr("“%1”：%2").arg(path, reason);
}

// The first lines of a batch's summary: how many files were done and failed,
// and how many a cancel left undone.
QString batchHeadline(const QString& verb, int checkedCount, int doneCount, int failedCount, int visitedCount)
{
    QString text = JobMessages::tr("%1结束：%2 个文件中 %3 个成功，%4 个失败。")
                       .arg(verb)
                       .arg(checkedCount)
                       .arg(doneCount)
                       .arg(failedCount);
    if (visitedCount < checkedCount)
        text += QLatin1Char('\n') + JobMessages::tr("已取消：%1 个文件未处理。").arg(checkedCount - visitedCount);
    return text;
}

WindowMessage batchSummary(const QString& verb, int checkedCount, int doneCount, int visitedCount,
                           const QList<FailedItem>& failures, const QString& title)
{
    QString text = batchHeadline(verb, checkedCount, doneCount, int(failures.size()), visitedCount);
    for (const FailedItem& failed : failures)
        text += QLatin1Char('\n') + failedItemLine(failed.path, failed.reason);
    return {text, title, failures.isEmpty() ? MessageIcon::Information : MessageIcon::Warning};
}

}  // namespace

QString batchTitle()
{
    return QString::fromLatin1(kProgramTitle);
}

QString extractBusyText(const QString& firmwarePath)
{
    return JobMessages::tr("正在写出“Lumvo_%1.c”文件,请稍候...").arg(baseNameOfPath(firmwarePath));
}

std::optional<WindowMessage> extractRefusalMessage(ExtractRefusal refusal)
{
    switch (refusal) {
    case ExtractRefusal::None:
        return std::nullopt;
    case ExtractRefusal::NoFirmwares:
        return information(JobMessages::tr("请先添加BIN文件！"));
    }
    return std::nullopt;
}

WindowMessage extractCurrentNotCheckedMessage()
{
    return information(JobMessages::tr("请选择要提取换画面的BIN文件！"));
}

QList<WindowMessage> extractItemMessages(const ExtractItemOutcome& outcome)
{
    if (!outcome.extracted)
        return {error(withReason(JobMessages::tr("取%1画面失败").arg(outcome.firmwarePath), outcome.failure))};
    QList<WindowMessage> messages;
    for (const UnwrittenFile& file : outcome.unwrittenFiles)
        messages.append(error(withReason(JobMessages::tr("写出“%1”文件失败！").arg(file.path), file.failure)));
    if (messages.isEmpty())
        messages.append(information(JobMessages::tr("取%1画面成功").arg(baseNameOfPath(outcome.firmwarePath))));
    return messages;
}

QString replaceBusyText(const QString& picturePath)
{
    return JobMessages::tr("正在更换“%1”画面,请稍候...").arg(baseNameOfPath(picturePath));
}

std::optional<WindowMessage> replaceRefusalMessage(ReplaceRefusal refusal)
{
    switch (refusal) {
    case ReplaceRefusal::None:
        return std::nullopt;
    case ReplaceRefusal::NoLogo:
        return information(JobMessages::tr("请先取出画面！"));
    case ReplaceRefusal::NoPictures:
        return information(JobMessages::tr("请先添加画面文件！"));
    case ReplaceRefusal::NoFirmwareSelected:
        return information(JobMessages::tr("请选择BIN文件！"));
    }
    return std::nullopt;
}

WindowMessage replaceCurrentNotCheckedMessage()
{
    return information(JobMessages::tr("请选择要更换的画面！"));
}

namespace {

// Why a picture was not done, for the summary.
QString replaceFailureReason(const ReplaceItemOutcome& outcome)
{
    switch (outcome.status) {
    case ReplaceStatus::Written:
        return {};
    case ReplaceStatus::TooLarge:
        return JobMessages::tr("画面太大，无法放入原画面的空间");
    case ReplaceStatus::EncodingFailed:
        return JobMessages::tr("编码失败：%1").arg(failureText(outcome.failure));
    case ReplaceStatus::RebuildFailed:
        return JobMessages::tr("生成“%1”失败：%2").arg(outcome.outputPath, failureText(outcome.failure));
    case ReplaceStatus::PictureMissing:
    case ReplaceStatus::ConversionFailed:
    case ReplaceStatus::Stopped:
        return failureText(outcome.failure);
    }
    return {};
}

// The budget and the shortest stream reached, in bytes, below the message
// of a picture that does not fit; nothing for a figure no trial gave.
QString tooLargeFigures(const LogoFitOutcome& fit)
{
    if (fit.room <= 0)
        return {};
    if (fit.smallestLength <= 0)
        return QLatin1Char('\n') + JobMessages::tr("原画面的空间为 %1 字节，没有做任何编码尝试。").arg(fit.room);
    return QLatin1Char('\n') + JobMessages::tr("原画面的空间为 %1 字节，画面最小只能压缩到 %2 字节。")
                                   .arg(fit.room)
                                   .arg(fit.smallestLength);
}

}  // namespace

std::optional<WindowMessage> replaceItemMessage(const ReplaceItemOutcome& outcome)
{
    switch (outcome.status) {
    case ReplaceStatus::Written:
    case ReplaceStatus::ConversionFailed:
    case ReplaceStatus::Stopped:  // stopped by the user's own close
        return std::nullopt;
    case ReplaceStatus::PictureMissing:
        return missingFile(outcome.picturePath);
    case ReplaceStatus::TooLarge:
        return error(
            JobMessages::tr("画面太大，会导致生成的程序无法运行，换画面失败！\n“%1”").arg(outcome.picturePath) +
            tooLargeFigures(outcome.fit));
    case ReplaceStatus::EncodingFailed:
        return error(withReason(JobMessages::tr("“%1”编码失败！").arg(outcome.picturePath), outcome.failure),
                     batchTitle());
    case ReplaceStatus::RebuildFailed:
        return error(withReason(JobMessages::tr("生成“%1”失败！").arg(outcome.outputPath), outcome.failure),
                     batchTitle());
    }
    return std::nullopt;
}

// A picture's line in the summary: the output file with its logo's
// figures, or the picture and why it was not done.
QString replaceSummaryLine(const ReplaceItemOutcome& outcome)
{
    if (outcome.status != ReplaceStatus::Written)
        return failedItemLine(outcome.picturePath, replaceFailureReason(outcome));
    const QString output = JobMessages::tr("“%1”").arg(fileNameOfPath(outcome.outputPath));
    const LogoFigures& figures = outcome.figures;
    if (!figures.fitted)
        return output;
    const QString psnr = figures.quality.measured() ? psnrText(figures.quality.lumaPsnr)
                                                    : JobMessages::tr("无法计算（%1）").arg(figures.quality.reason);
    QString line = JobMessages::tr("%1：%2").arg(
        output, logoFiguresText(figures.scale, psnr, figures.streamBytes, figures.roomBytes));
    if (figures.softened)
        line += JobMessages::tr("；%1").arg(softenedFitText(*figures.softened));
    return line;
}

WindowMessage replaceFinishedMessage(const ReplaceResult& result, int checkedCount)
{
    int done = 0;
    QString lines;
    for (const ReplaceItemOutcome& outcome : result.items) {
        if (outcome.status == ReplaceStatus::Written)
            ++done;
        lines += QLatin1Char('\n') + replaceSummaryLine(outcome);
    }
    const int visited = int(result.items.size());
    const int failed = visited - done;
    // The program's own success message stays the first line when every
    // checked picture was done; the pictures follow it in list order.
    if (failed == 0 && visited == checkedCount)
        return information(JobMessages::tr("换画面成功！") + lines, JobMessages::tr("换画面成功"));
    const QString headline = batchHeadline(JobMessages::tr("换画面"), checkedCount, done, failed, visited);
    return {headline + lines, JobMessages::tr("换画面结束"),
            failed > 0 ? MessageIcon::Warning : MessageIcon::Information};
}

std::optional<WindowMessage> replaceFormatWarning(const ReplaceResult& result)
{
    const bool wroteAny = std::any_of(result.items.begin(), result.items.end(), [](const ReplaceItemOutcome& outcome) {
        return outcome.status == ReplaceStatus::Written;
    });
    if (result.firmwareFormat != FirmwareFormat::Unknown || !wroteAny)
        return std::nullopt;
    return WindowMessage{
        JobMessages::tr("固件格式未知：新固件中的画面已更换，并已核对长度、画面以外的数据和画面解码，"
                        "但它的校验和（如果有）没有更新，也无法核对，刷机前请确认播放机能使用这种固件！"),
        batchTitle(), MessageIcon::Warning};
}

QString editBusyText(const QString& picturePath)
{
    return JobMessages::tr("正在编辑“%1”文件,请稍候...").arg(fileNameOfPath(picturePath));
}

WindowMessage editCurrentNotCheckedMessage()
{
    return WindowMessage{JobMessages::tr("请选择要编辑画面的文件！"), batchTitle(), MessageIcon::Warning};
}

std::optional<WindowMessage> editItemMessage(const EditItemOutcome& outcome)
{
    switch (outcome.status) {
    case EditStatus::Written:
    case EditStatus::NoStream:
    case EditStatus::Stopped:  // stopped by the user's own close
        return std::nullopt;
    case EditStatus::PictureMissing:
        return missingFile(outcome.picturePath);
    case EditStatus::ConversionFailed:
    case EditStatus::EncodingFailed:
        return error(withReason(JobMessages::tr("编辑文件失败！\n“%1”").arg(outcome.picturePath), outcome.failure),
                     batchTitle());
    case EditStatus::WriteFailed:
        return error(withReason(JobMessages::tr("写出“%1”文件失败！").arg(outcome.arrayFilePath), outcome.failure),
                     batchTitle());
    }
    return std::nullopt;
}

WindowMessage editFinishedMessage(const EditResult& result, int checkedCount)
{
    QList<FailedItem> failures;
    int done = 0;
    for (const EditItemOutcome& outcome : result.items) {
        if (outcome.status == EditStatus::Written)
            ++done;
        else
            failures.append({outcome.picturePath, failureText(outcome.failure)});
    }
    if (failures.isEmpty() && int(result.items.size()) == checkedCount)
        return information(JobMessages::tr("文件编辑成功！"), batchTitle());
    return batchSummary(JobMessages::tr("编辑文件"), checkedCount, done, int(result.items.size()), failures,
                        batchTitle());
}

QString batchCounterText(int done, int total)
{
    return QStringLiteral("%1 / %2").arg(done).arg(total);
}

}  // namespace lumvo::ui
