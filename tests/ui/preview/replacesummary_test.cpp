// The end of a replacement batch: the specified success text stays the first
// line when every checked picture was done; otherwise a headline counts what
// was done, failed and left by a cancel. Then every picture has a line in
// list order: its output file with scale, PSNR and the old logo's room used,
// or the picture with the reason it failed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ui/jobmessages.h"

using namespace lumvo::engine;
using namespace lumvo::ui;
using namespace lumvo::jobs;

namespace {

// Builds the outcome of a written picture; streamBytes over roomBytes gives the share of the old
// logo's room that its summary line shows, and only the output file's name, not its folder,
// appears there.
ReplaceItemOutcome written(const char* name, int scale, double psnr, qsizetype stream, qsizetype room)
{
    ReplaceItemOutcome outcome;
    outcome.picturePath = QStringLiteral("/pics/%1.bmp").arg(QLatin1String(name));
    outcome.outputPath = QStringLiteral("/d/NEWROM/8202L_DVD1_%1.bin").arg(QLatin1String(name));
    outcome.status = ReplaceStatus::Written;
    outcome.figures.fitted = true;
    outcome.figures.scale = scale;
    outcome.figures.streamBytes = stream;
    outcome.figures.roomBytes = room;
    outcome.figures.quality.lumaPsnr = psnr;
    return outcome;
}

// A written picture whose quality carries a reason, so its PSNR of 0 is never printed; the line
// shows the reason in its place.
ReplaceItemOutcome unmeasured(const char* name)
{
    ReplaceItemOutcome outcome = written(name, 9, 0, 100, 400);
    outcome.figures.quality.reason = QStringLiteral("the sizes differ");
    return outcome;
}

// A picture that could not be read has no output path, so its line names the picture's full path
// with the reason instead.
ReplaceItemOutcome unreadable(const char* name)
{
    ReplaceItemOutcome outcome;
    outcome.picturePath = QStringLiteral("/pics/%1.bmp").arg(QLatin1String(name));
    outcome.status = ReplaceStatus::ConversionFailed;
    outcome.failure = {FailureKind::NotAPicture, outcome.picturePath, {}};
    return outcome;
}

// checked is the number of pictures the batch started with; it may exceed items.size(), the
// difference being the pictures a cancel left unprocessed.
struct SummaryCase {
    const char* description;
    std::vector<ReplaceItemOutcome> items;
    int checked;
    const char* text;
    const char* title;
    MessageIcon icon;
};

// Only the description is printed, so a failing row is named in words.
void PrintTo(const SummaryCase& c, std::ostream* out)
{
    *out << c.description;
}

class ReplaceSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ReplaceSummary, ListsEveryPictureInListOrder)
{
    ReplaceResult result;
    result.items = GetParam().items;
    // The message comes from the items and the checked count alone.
    const WindowMessage message = replaceFinishedMessage(result, GetParam().checked);
    // Compared as std::string so a mismatch prints readable text.
    EXPECT_EQ(message.text.toStdString(), GetParam().text);
    EXPECT_EQ(message.title.toStdString(), GetParam().title);
    EXPECT_EQ(message.icon, GetParam().icon);
}

// Worked rows: 11352 / 11664 = 0.9733, shown as 97.3%; one failure turns the text into a headline
// counting 1 of 2 done and the icon into a warning; a cancel after one of three leaves 3 - 1 = 2
// unprocessed yet keeps the information icon because nothing failed; an infinite PSNR prints as
// the lossless word.
INSTANTIATE_TEST_SUITE_P(
    Batches, ReplaceSummary,
    ::testing::Values(
        SummaryCase{"all done",
                    {written("sun", 6, 38.456, 11352, 11664), written("moon", 31, 24.0, 11664, 11664)},
                    2,
                    "换画面成功！\n"
                    "“8202L_DVD1_sun.bin”：比例 6，PSNR 38.46 dB，占原画面空间 97.3%（11352 / 11664 字节）\n"
                    "“8202L_DVD1_moon.bin”：比例 31，PSNR 24.00 dB，占原画面空间 100.0%（11664 / 11664 字节）",
                    "换画面成功",
                    MessageIcon::Information},
        SummaryCase{"a failure before a success",
                    {unreadable("scan"), written("sun", 7, 35.5, 500, 1000)},
                    2,
                    "换画面结束：2 个文件中 1 个成功，1 个失败。\n"
                    "“/pics/scan.bmp”不是可以读取的BMP或JPEG图片\n"
                    "“8202L_DVD1_sun.bin”：比例 7，PSNR 35.50 dB，占原画面空间 50.0%（500 / 1000 字节）",
                    "换画面结束",
                    MessageIcon::Warning},
        SummaryCase{"cancelled after one of three",
                    {written("sun", 5, 40.0, 900, 1000)},
                    3,
                    "换画面结束：3 个文件中 1 个成功，0 个失败。\n已取消：2 个文件未处理。\n"
                    "“8202L_DVD1_sun.bin”：比例 5，PSNR 40.00 dB，占原画面空间 90.0%（900 / 1000 字节）",
                    "换画面结束",
                    MessageIcon::Information},
        SummaryCase{"a logo equal to its picture and one not measured",
                    {written("flat", 2, INFINITY, 300, 400), unmeasured("odd")},
                    2,
                    "换画面成功！\n"
                    "“8202L_DVD1_flat.bin”：比例 2，PSNR 无损，占原画面空间 75.0%（300 / 400 字节）\n"
                    "“8202L_DVD1_odd.bin”：比例 9，PSNR 无法计算（the sizes differ），占原画面空间 25.0%（100 / 400 "
                    "字节）",
                    "换画面成功",
                    MessageIcon::Information}));

}  // namespace
