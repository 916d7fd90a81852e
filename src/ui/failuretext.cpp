// A failure's reason in the window's words: what went wrong with which file,
// and the system's or the tool's own detail after it.
#include "ui/failuretext.h"

#include <QCoreApplication>

using namespace lumvo::engine;

namespace lumvo::ui {

namespace {

// The reasons keep the translation context of the job messages they were written with.
struct FailureWords {
    // Gives FailureWords a static tr() in the JobMessages context, so these strings are translated
    // together with the job messages.
    Q_DECLARE_TR_FUNCTIONS(JobMessages)
};

}  // namespace

// The subject is the file or tool concerned. The detail is wrapped in full-width parentheses only
// when it is non-empty, so an empty detail leaves nothing after the reason. For example,
// CannotRead with subject "a.bmp" and detail "Permission denied" gives "无法读取“a.bmp”（Permission
// denied）".
QString failureText(const Failure& failure)
{
    const QString& subject = failure.subject;
    const QString detail = failure.detail.isEmpty() ? QString() : FailureWords::tr("（%1）").arg(failure.detail);
    switch (failure.kind) {
    case FailureKind::None:
        // No failure yields an empty text, which callers can test with isEmpty().
        return {};
    case FailureKind::FileMissing:
        return FailureWords::tr("“%1”文件不存在").arg(subject);
    case FailureKind::NotAPicture:
        return FailureWords::tr("“%1”不是可以读取的BMP或JPEG图片").arg(subject);
    case FailureKind::PictureTooLarge:
        // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside the file
        // name is not substituted again.
        return FailureWords::tr("图片“%1”太大%2").arg(subject, detail);
    case FailureKind::CannotRead:
        return FailureWords::tr("无法读取“%1”%2").arg(subject, detail);
    case FailureKind::CannotWrite:
        return FailureWords::tr("无法写入“%1”%2").arg(subject, detail);
    case FailureKind::CannotRemove:
        return FailureWords::tr("无法删除旧的“%1”").arg(subject);
    case FailureKind::ToolMissing:
        // A tool's name is shown without quotation marks, unlike file names.
        return FailureWords::tr("找不到或无法运行%1%2").arg(subject, detail);
    case FailureKind::ToolFailed:
        return FailureWords::tr("%1出错%2").arg(subject, detail);
    case FailureKind::NoOutput:
        return FailureWords::tr("没有生成“%1”").arg(subject);
    case FailureKind::EmptyOutput:
        return FailureWords::tr("“%1”是空文件").arg(subject);
    case FailureKind::NoLogo:
        // This reason and the one for DoesNotFit use neither the subject nor the detail.
        return FailureWords::tr("固件中没有找到画面（MPEG-1 序列头或结束码）");
    case FailureKind::OutputMalformed:
        return FailureWords::tr("生成的固件“%1”格式不对%2").arg(subject, detail);
    case FailureKind::ChecksumNotSet:
        return FailureWords::tr("生成的固件“%1”校验和没有设置%2").arg(subject, detail);
    case FailureKind::ChecksumWrong:
        return FailureWords::tr("生成的固件“%1”校验和不对%2").arg(subject, detail);
    case FailureKind::LengthChanged:
        return FailureWords::tr("生成的固件“%1”解包后长度与原固件不同%2").arg(subject, detail);
    case FailureKind::ChangedOutsideLogo:
        return FailureWords::tr("生成的固件“%1”解包后画面以外的数据被改动%2").arg(subject, detail);
    case FailureKind::LogoDiffers:
        return FailureWords::tr("生成的固件“%1”中的画面与编码的画面不同%2").arg(subject, detail);
    case FailureKind::LogoDoesNotDecode:
        return FailureWords::tr("“%1”中的画面无法解码%2").arg(subject, detail);
    case FailureKind::FirmwareDamaged:
        return FailureWords::tr("固件“%1”已损坏%2").arg(subject, detail);
    case FailureKind::DoesNotFit:
        return FailureWords::tr("画面太大，无法放入原画面的空间");
    case FailureKind::OutputExists:
        return FailureWords::tr("“%1”已存在").arg(subject);
    case FailureKind::OutputIsInput:
        return FailureWords::tr("“%1”是输入文件，不能覆盖").arg(subject);
    case FailureKind::SameOutput:
        return FailureWords::tr("另一个文件也要写出“%1”").arg(subject);
    case FailureKind::NotStarted:
        return FailureWords::tr("“%1”没有处理").arg(subject);
    case FailureKind::Stopped:
        return FailureWords::tr("“%1”的处理已停止，没有保留任何结果").arg(subject);
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is left without a case.
    return {};
}

}  // namespace lumvo::ui
