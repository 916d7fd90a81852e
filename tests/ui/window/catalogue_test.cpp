// The main window's controls: each is found by its catalogue name at its
// catalogue position, measured from its container.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "windowfixture.h"

using namespace lumvo::ui;

namespace {

struct Placement {
    const char* name;
    const char* container;  // catalogue name of the container; "" = the window's client area
    QRect rect;
};

// Positions relative to the container, tab-control positions measured from the
// tab control's own corner (tab bar included).
const Placement kPlacements[] = {
    {"选择夹2", "", {4, 7, 732, 468}},
    {"编辑画面_图片框", "选择夹2", {7, 27, 502, 432}},
    {"选择夹1", "选择夹2", {515, 27, 210, 432}},
    {"更换画面_图片框", "选择夹2", {7, 27, 502, 432}},
    {"选择夹3", "选择夹2", {515, 27, 210, 432}},
    {"输入编辑框", "选择夹1", {8, 29, 192, 21}},
    {"编辑画面_列表框", "选择夹1", {8, 53, 192, 230}},
    {"全选_选择框", "选择夹1", {10, 287, 44, 17}},
    {"压缩值_分组框", "选择夹1", {9, 320, 193, 64}},
    {"编辑_滑块条", "压缩值_分组框", {5, 21, 181, 32}},
    {"编辑_按钮", "选择夹1", {65, 395, 60, 24}},
    {"另存为_按钮", "选择夹1", {132, 395, 70, 24}},
    {"文件类型_分组框", "选择夹1", {8, 33, 195, 68}},
    {"数组名_编辑框", "文件类型_分组框", {78, 26, 100, 22}},
    {"保存文件_标签", "保存文件_分组框", {9, 26, 152, 24}},
    {"浏览按钮", "保存文件_分组框", {163, 25, 24, 24}},
    {"编辑设置_确定", "选择夹1", {139, 183, 64, 24}},
    {"换画面_列表框", "选择夹3", {8, 38, 192, 160}},
    {"BIN_列表框", "选择夹3", {9, 214, 192, 183}},
    {"取画面_按钮", "选择夹3", {46, 401, 72, 24}},
    {"换画面_按钮", "选择夹3", {127, 401, 72, 24}},
    {"写出为C_选择框", "选择夹3", {35, 58, 72, 16}},
    {"最小值_编辑框", "选择夹3", {89, 157, 72, 22}},
    {"最大值_编辑框", "选择夹3", {89, 189, 72, 22}},
    {"提示框_画板", "", {64, 147, 396, 119}},
    {"取消编辑_按钮", "提示框_画板", {317, 88, 66, 25}},
};

class CatalogueTest : public ::testing::TestWithParam<Placement> {};

TEST_P(CatalogueTest, ControlSitsAtItsCataloguePosition)
{
    WindowFixture fixture;
    MainWindow& window = fixture.open();
    window.show();
    const Placement& placement = GetParam();
    auto* widget = fixture.control<QWidget>(placement.name);
    ASSERT_NE(widget, nullptr) << placement.name;
    QWidget* container = *placement.container ? fixture.control<QWidget>(placement.container) : window.centralWidget();
    ASSERT_NE(container, nullptr) << placement.container;
    // Show the control's own pages so that every page has been laid out.
    for (QWidget* w = widget; w && w != &window; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    EXPECT_EQ(QRect(widget->mapTo(container, QPoint(0, 0)), widget->size()), placement.rect) << placement.name;
}

INSTANTIATE_TEST_SUITE_P(Controls, CatalogueTest, ::testing::ValuesIn(kPlacements));

}  // namespace
