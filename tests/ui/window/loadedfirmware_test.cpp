// The firmware whose logo is loaded for replacement is always marked in the
// BIN list: after extracting two images it is the second, which need not be
// the list's current entry; a later extraction moves the mark; a failed one
// leaves it where it was.
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/tabcontrol.h"
#include "widgets/checklistbox.h"
#include "windowfixture.h"

using namespace lumvo::widgets;
using namespace lumvo::ui;

namespace {

const QString kMark = QStringLiteral("[已取画面] ");

// A raw image around a stand-in logo: the sequence header code, bytes
// without a start code, the sequence end code.
QByteArray rawImageWithLogo(char seed)
{
    QByteArray image(200, 'a');
    image += QByteArray::fromHex("000001b3") + QByteArray(64, seed) + QByteArray::fromHex("000001b7");
    image += QByteArray(100, 'z');
    return image;
}

class LoadedFirmware : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.installTools({QStringLiteral("lib02L.dll"), QStringLiteral("Lumvo.dll")}));
        window = &fixture.open();
        window->show();
        window->controls().outerTabs->setCurrentIndex(1);
        // Only the extraction itself: no C array or .mpg files.
        window->replacePage().controls().writeCArray->setChecked(false);
        window->replacePage().controls().writeMpg->setChecked(false);
        bins = window->replacePage().controls().binList;
        first = addFirmware(QStringLiteral("first.bin"), rawImageWithLogo('1'));
        second = addFirmware(QStringLiteral("second.bin"), rawImageWithLogo('2'));
    }

    QString addFirmware(const QString& name, const QByteArray& bytes)
    {
        const QString path = fixture.writeFile(QStringLiteral("BIN/") + name, bytes);
        bins->setEntryChecked(bins->addEntry(path), true);
        return path;
    }

    // The text the BIN list shows for an entry.
    QString shownText(int index) const
    {
        return qobject_cast<QStyledItemDelegate*>(bins->itemDelegate())
            ->displayText(bins->item(index)->text(), QLocale());
    }

    void extract(int current)
    {
        bins->setCurrentIndexQuietly(current);
        QTest::mouseClick(window->replacePage().controls().extractButton, Qt::LeftButton);
    }

    WindowFixture fixture;
    MainWindow* window = nullptr;
    CheckListBox* bins = nullptr;
    QString first;
    QString second;
};

TEST_F(LoadedFirmware, NothingIsMarkedBeforeAnExtraction)
{
    EXPECT_FALSE(shownText(0).contains(kMark));
    EXPECT_FALSE(shownText(1).contains(kMark));
}

TEST_F(LoadedFirmware, AfterExtractingTwoImagesTheSecondIsMarked)
{
    extract(0);
    ASSERT_EQ(fixture.dialogs().messageHeadlines(),
              (QStringList{QStringLiteral("取first画面成功"), QStringLiteral("取second画面成功")}));
    ASSERT_TRUE(window->replacePage().state().extraction);
    ASSERT_EQ(window->replacePage().state().extraction->firmwarePath, second);

    EXPECT_TRUE(shownText(1).startsWith(kMark)) << shownText(1).toStdString();
    EXPECT_FALSE(shownText(0).contains(kMark)) << shownText(0).toStdString();
    // The whole path still reads after the mark.
    EXPECT_TRUE(shownText(1).contains(QStringLiteral("second.bin")));
}

TEST_F(LoadedFirmware, ALaterExtractionMovesTheMark)
{
    extract(0);
    bins->setEntryChecked(1, false);
    extract(0);
    ASSERT_EQ(window->replacePage().state().extraction->firmwarePath, first);
    EXPECT_TRUE(shownText(0).startsWith(kMark));
    EXPECT_FALSE(shownText(1).contains(kMark));
}

TEST_F(LoadedFirmware, AFailedExtractionKeepsTheMarkOnTheLoadedFirmware)
{
    extract(0);
    // The first image loses its logo; extracting it alone fails.
    ASSERT_FALSE(fixture.writeFile(QStringLiteral("BIN/first.bin"), QByteArray(300, 'a')).isEmpty());
    bins->setEntryChecked(1, false);
    extract(0);
    ASSERT_EQ(window->replacePage().state().extraction->firmwarePath, second);
    EXPECT_TRUE(shownText(1).startsWith(kMark));
    EXPECT_FALSE(shownText(0).contains(kMark));
}

}  // namespace
