/*
 * Checks how a list box adds, removes, replaces and selects entries, and what it reports through
 * listIndexChanged. Most tests start from the same three unselected entries and read the whole
 * list back, so a misplaced entry shows wherever it lands. An index of -1 stands for no selection.
 * The signal spies are created after the setup steps, so they hold just the changes under test.
 */
#include "widgets/ListBox.h"

#include "hosting/ThrownError.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

class ListBoxTest : public testing::Test
{
protected:
    ListBoxTest()
    {
        for (const char *bot : {"Bot0", "Bot1", "Bot2"})
            list.AddItem(QString::fromLatin1(bot));
    }

    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < list.ListCount(); ++i)
            entries.append(list.List(i));
        return entries;
    }

    ListBox list;
};

} // namespace

TEST_F(ListBoxTest, AddsAtTheEndOrAtAnIndexWithoutSelecting)
{
    list.AddItem(QStringLiteral("Bot3"));
    list.AddItem(QStringLiteral("First"), 0);
    list.AddItem(QStringLiteral("Last"), list.ListCount());
    EXPECT_EQ(Entries(), (QStringList{"First", "Bot0", "Bot1", "Bot2", "Bot3", "Last"}));
    EXPECT_EQ(list.ListIndex(), -1);
}

// Many entries at once: appended in order and laid out by the view as if added one by one.
TEST_F(ListBoxTest, AddsManyAtTheEndAndTheViewShowsThemAll)
{
    // The small height makes the 200 entries overflow the view, which the scroll bar check below
    // depends on.
    list.resize(200, 100);
    list.show();
    QApplication::processEvents();
    list.SetListIndex(1);
    const QSignalSpy reported(&list, &ListBox::listIndexChanged);
    QStringList bots;
    // Numbering goes on from the three fixture entries, so an entry's index equals its number:
    // item(199) is Bot199.
    for (int i = 3; i < 200; ++i)
        bots.append(QStringLiteral("Bot%1\tpl_blade.def").arg(i));
    list.AddItems(bots);
    list.AddItems({});

    EXPECT_EQ(Entries(), QStringList({"Bot0", "Bot1", "Bot2"}) + bots);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(reported.count(), 0);
    // The view lays out new entries when events are processed, so its scroll range is read after
    // that.
    QApplication::processEvents();
    EXPECT_GT(list.verticalScrollBar()->maximum(), 0);
    list.scrollToBottom();
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualItemRect(list.item(199))));
    // The tab between the columns is turned into a comma and a space for screen readers.
    EXPECT_EQ(list.item(100)->data(Qt::AccessibleTextRole).toString(), "Bot100, pl_blade.def");
}

TEST_F(ListBoxTest, AnIndexOutsideTheListIsAnErrorAndChangesNothing)
{
    list.SetListIndex(1);
    // With three entries, 3 is still a valid place to insert, so AddItem is tried with 4, while
    // RemoveItem and SetList already fail at 3.
    const std::function<void()> cases[] = {
        [&] { list.AddItem(QStringLiteral("x"), -1); },
        [&] { list.AddItem(QStringLiteral("x"), 4); },
        [&] { list.RemoveItem(3); },
        [&] { list.RemoveItem(-1); },
        [&] { list.SetList(3, QStringLiteral("x")); },
        [&] { list.List(-1); },
    };
    for (const auto &call : cases)
        EXPECT_EQ(ThrownErrorNumber(call), ErrorNumber::InvalidProcedureCall);
    // -1 is missing here because SetListIndex accepts it to clear the selection.
    for (int index : {-2, 3})
        EXPECT_EQ(ThrownErrorNumber([&] { list.SetListIndex(index); }),
                  ErrorNumber::InvalidPropertyValue);
    EXPECT_EQ(Entries(), (QStringList{"Bot0", "Bot1", "Bot2"}));
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ListBox, RemovingTheSelectedEntryLeavesNoneSelected)
{
    // First, middle and last entries are tried because a Qt list by itself makes a neighbour
    // current when the current row goes.
    for (int selected = 0; selected < 3; ++selected) {
        ListBox box;
        for (const char *bot : {"Bot0", "Bot1", "Bot2"})
            box.AddItem(QString::fromLatin1(bot));
        box.SetListIndex(selected);
        QSignalSpy changes(&box, &ListBox::listIndexChanged);
        box.RemoveItem(selected);
        EXPECT_EQ(box.ListIndex(), -1) << selected;
        EXPECT_TRUE(box.selectedItems().isEmpty()) << selected;
        // One report of -1 is expected, with no neighbour's index before it.
        EXPECT_EQ(changes, QList<QList<QVariant>>{{-1}}) << selected;
    }
}

TEST_F(ListBoxTest, OtherChangesKeepTheSelectedEntry)
{
    list.SetListIndex(1);
    // The selection follows the entry: Bot1 moves from 1 to 0 here, and back to 1 when "New" is
    // inserted above it.
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 0);
    list.AddItem(QStringLiteral("New"), 0);
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetList(1, QStringLiteral("Bot1\tpl_jc.def"));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(Entries(), (QStringList{"New", "Bot1\tpl_jc.def", "Bot2"}));
    list.SetListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListBoxTest, ClicksKeysAndCodeReportTheListIndex)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &ListBox::listIndexChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(2)).center());
    QTest::keyClick(&list, Qt::Key_Up);
    list.SetListIndex(0);
    // Setting the same index again adds no report, hence three changes for four actions.
    list.SetListIndex(0);
    EXPECT_EQ(changes, (QList<QList<QVariant>>{{2}, {1}, {0}}));
}
