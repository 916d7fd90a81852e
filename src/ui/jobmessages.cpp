// The window's wording of job outcomes. Paths are shown as the lists show
// them; base names as the output files are named.
#include "ui/jobmessages.h"

#include "engine/programfiles.h"

using namespace lumvo::jobs;

namespace {

WindowMessage information(const QString& text, const QString& title = {})
{
    return {text, title, MessageIcon::Information};
}

WindowMessage error(const QString& text, const QString& title = {})
{
    return {text, title, MessageIcon::Error};
}

WindowMessage missingFile(const QString& path)
{
    return error(QStringLiteral("“") + path + QStringLiteral("”文件不存在！"), batchTitle());
}

}  // namespace

QString batchTitle()
{
    return QStringLiteral("Lumvo v5.0 for 8202L");
}

QString extractBusyText(const QString& firmwarePath)
{
    return QStringLiteral("正在写出“Lumvo_") + baseNameOfPath(firmwarePath) + QStringLiteral(".c”文件,请稍候...");
}

std::optional<WindowMessage> extractRefusalMessage(ExtractRefusal refusal)
{
    switch (refusal) {
    case ExtractRefusal::None:
        return std::nullopt;
    case ExtractRefusal::CurrentNotChecked:
        return information(QStringLiteral("请选择要提取换画面的BIN文件！"));
    case ExtractRefusal::NoFirmwares:
        return information(QStringLiteral("请先添加BIN文件！"));
    case ExtractRefusal::NoCurrentFirmware:
        return information(QStringLiteral("请选择BIN文件！"));
    }
    return std::nullopt;
}

QList<WindowMessage> extractItemMessages(const ExtractItemOutcome& outcome)
{
    if (!outcome.extracted)
        return {error(QStringLiteral("取") + outcome.firmwarePath + QStringLiteral("画面失败"))};
    QList<WindowMessage> messages;
    for (const UnwrittenFile& file : outcome.unwrittenFiles)
        messages.append(error(QStringLiteral("写出“") + file.path + QStringLiteral("”文件失败！")));
    if (messages.isEmpty())
        messages.append(
            information(QStringLiteral("取") + baseNameOfPath(outcome.firmwarePath) + QStringLiteral("画面成功")));
    return messages;
}

QString replaceBusyText(const QString& picturePath)
{
    return QStringLiteral("正在更换“") + baseNameOfPath(picturePath) + QStringLiteral("”画面,请稍候...");
}

std::optional<WindowMessage> replaceRefusalMessage(ReplaceRefusal refusal)
{
    switch (refusal) {
    case ReplaceRefusal::None:
        return std::nullopt;
    case ReplaceRefusal::NoLogo:
        return information(QStringLiteral("请先取出画面！"));
    case ReplaceRefusal::NoPictures:
        return information(QStringLiteral("请先添加画面文件！"));
    case ReplaceRefusal::NoFirmwareSelected:
        return information(QStringLiteral("请选择BIN文件！"));
    case ReplaceRefusal::CurrentNotChecked:
        return information(QStringLiteral("请选择要更换的画面！"));
    }
    return std::nullopt;
}

std::optional<WindowMessage> replaceItemMessage(const ReplaceItemOutcome& outcome)
{
    switch (outcome.status) {
    case ReplaceStatus::Written:
    case ReplaceStatus::ConversionFailed:
        return std::nullopt;
    case ReplaceStatus::PictureMissing:
        return missingFile(outcome.picturePath);
    case ReplaceStatus::TooLarge:
        return error(QStringLiteral("画面太大，会导致生成的程序无法运行，换画面失败！"));
    case ReplaceStatus::EncodingFailed:
        return error(QStringLiteral("“") + outcome.picturePath + QStringLiteral("”编码失败！"), batchTitle());
    case ReplaceStatus::RebuildFailed:
        return error(QStringLiteral("生成“") + outcome.outputPath + QStringLiteral("”失败！"), batchTitle());
    }
    return std::nullopt;
}

WindowMessage replaceFinishedMessage()
{
    return information(QStringLiteral("换画面成功！"), QStringLiteral("换画面成功"));
}

QString editBusyText(const QString& picturePath)
{
    return QStringLiteral("正在编辑“") + fileNameOfPath(picturePath) + QStringLiteral("”文件,请稍候...");
}

std::optional<WindowMessage> editRefusalMessage(EditRefusal refusal)
{
    if (refusal == EditRefusal::CurrentNotChecked)
        return WindowMessage{QStringLiteral("请选择要编辑画面的文件！"), batchTitle(), MessageIcon::Warning};
    return std::nullopt;
}

std::optional<WindowMessage> editItemMessage(const EditItemOutcome& outcome)
{
    switch (outcome.status) {
    case EditStatus::Written:
    case EditStatus::NoStream:
        return std::nullopt;
    case EditStatus::PictureMissing:
        return missingFile(outcome.picturePath);
    case EditStatus::ConversionFailed:
    case EditStatus::EncodingFailed:
        return error(QStringLiteral("编辑文件失败！"), batchTitle());
    case EditStatus::WriteFailed:
        return error(QStringLiteral("写出“") + outcome.arrayFilePath + QStringLiteral("”文件失败！"), batchTitle());
    }
    return std::nullopt;
}

WindowMessage editFinishedMessage()
{
    return information(QStringLiteral("文件编辑成功！"), batchTitle());
}
