// The progress callbacks the window lends to the C array writer: the bar
// follows the bytes written, from 0 to the byte count, and is full only at
// the end.
#include <QProgressBar>
#include <gtest/gtest.h>

#include <climits>

#include "windowfixture.h"

using namespace lumvo::engine;
using namespace lumvo::ui;

namespace {

struct ProgressCase {
    const char* name;
    qint64 done;
    qint64 total;
    int expectedMaximum;
    int expectedValue;
};

class ArrayTextProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ArrayTextProgress, BarShowsTheBytesWrittenAgainstTheByteCount)
{
    const ProgressCase& c = GetParam();
    WindowFixture fx;
    MainWindow& window = fx.open();
    const ProgressCallbacks callbacks = window.frame().arrayTextProgress();
    ASSERT_TRUE(callbacks.progress);

    callbacks.progress(c.done, c.total);

    const auto* bar = fx.control<QProgressBar>("进度条1");
    EXPECT_EQ(bar->maximum(), c.expectedMaximum);
    EXPECT_EQ(bar->value(), c.expectedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ArrayTextProgress,
    ::testing::Values(ProgressCase{"start", 0, 1000, 1000, 0},
                      // Half the bytes written is half the bar, not a full one.
                      ProgressCase{"halfway", 500, 1000, 1000, 500}, ProgressCase{"done", 1000, 1000, 1000, 1000},
                      ProgressCase{"empty_stream", 0, 0, 0, 0},
                      // Beyond the bar's int range the position is kept in proportion.
                      ProgressCase{"beyond_int_range", qint64(INT_MAX) + 1, (qint64(INT_MAX) + 1) * 2, INT_MAX,
                                   int((qint64(INT_MAX) + 1) * qint64(INT_MAX) / ((qint64(INT_MAX) + 1) * 2))}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

}  // namespace
