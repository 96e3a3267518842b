/*
 * Checks the sort, menu, hit-test and file-list helpers against real Qt widgets and a temporary
 * folder. The sort cases run for both list kinds through two wrappers with the same Fill, Texts
 * and KeepsItemData calls, so one table serves both. The menu tests fill a list, copy it into a
 * MenuItemArray over a QMenu and read the captions back from the menu itself. The file tests get a
 * new folder each time and look at both the list and the folder string that ListFiles changes.
 */
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/Error.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Common_Procudures;

namespace {

// Each list kind is filled with texts and a number per item beside them, which must stay
// at its index.
struct ListWidgetKind
{
    QListWidget list;

    void Fill(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i) {
            // Passing the list to the constructor appends the item and gives the list ownership of
            // it.
            auto *item = new QListWidgetItem(texts[i], &list);
            item->setData(Qt::UserRole, i);
            // Odd rows are checked and even rows are not, so a moved check state can be noticed as
            // well as a moved number.
            item->setCheckState(i % 2 ? Qt::Checked : Qt::Unchecked);
        }
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts.append(list.item(i)->text());
        return texts;
    }
    // Holds when sorting exchanged just the texts. Had "b", "A" been sorted by moving whole items,
    // row 0 would carry the number 1 and a check mark.
    bool KeepsItemData() const
    {
        for (int i = 0; i < list.count(); ++i) {
            const QListWidgetItem &item = *list.item(i);
            if (item.data(Qt::UserRole) != i ||
                item.checkState() != (i % 2 ? Qt::Checked : Qt::Unchecked))
                return false;
        }
        return true;
    }
};

struct ComboBoxKind
{
    QComboBox list;

    void Fill(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            list.addItem(texts[i], i);
        // The last entry is made current. For an empty list this passes -1, which a combo box
        // takes as no current entry.
        list.setCurrentIndex(int(texts.size()) - 1);
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts.append(list.itemText(i));
        return texts;
    }
    bool KeepsItemData() const
    {
        for (int i = 0; i < list.count(); ++i) {
            if (list.itemData(i) != i)
                return false;
        }
        // The current index must also stay on the last row, whichever text ends up there. With no
        // entries both sides are -1.
        return list.currentIndex() == list.count() - 1;
    }
};

template <typename Kind> class SortListTest : public testing::Test
{
};

using ListKinds = testing::Types<ListWidgetKind, ComboBoxKind>;
TYPED_TEST_SUITE(SortListTest, ListKinds);

} // namespace

TYPED_TEST(SortListTest, SortsTheTextsWithoutRegardToCase)
{
    // Texts compare character by character, so "bot10" comes before "Bot2" because "1" is below
    // "2". "_x" comes first as it would among lower-case letters: "_" has code 95, between "B"
    // (66) and "b" (98).
    const struct
    {
        QStringList texts;
        bool ascending;
        QStringList sorted;
    } cases[] = {
        {{"b", "A", "c"}, true, {"A", "b", "c"}},
        {{"b", "A", "c"}, false, {"c", "b", "A"}},
        {{"Zed"}, true, {"Zed"}},
        {{}, true, {}},
        {{"bot10", "Bot2", "bot1", "_x", "Ärger"}, true, {"_x", "bot1", "bot10", "Bot2", "Ärger"}},
        // The exchange sort moves "b" past "B", which a stable sort would not.
        {{"b", "B", "a"}, true, {"a", "B", "b"}},
        {{"a", "A", "b"}, false, {"b", "A", "a"}},
    };
    for (const auto &c : cases) {
        // A new widget for each case, since Fill appends and numbers its items from 0.
        TypeParam kind;
        kind.Fill(c.texts);
        SortList(kind.list, c.ascending);
        EXPECT_EQ(kind.Texts(), c.sorted) << c.texts.join(',').toStdString();
        EXPECT_TRUE(kind.KeepsItemData()) << c.texts.join(',').toStdString();
    }
}

namespace {

QStringList CaptionsOf(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions())
        captions.append(action->text());
    return captions;
}

// Also true for a menu without entries, so callers check the captions or the count as well.
bool AllEnabledAndVisible(const QMenu &menu)
{
    for (const QAction *action : menu.actions()) {
        if (!action->isEnabled() || !action->isVisible())
            return false;
    }
    return true;
}

void FillList(QListWidget &list, const QStringList &texts)
{
    list.clear();
    list.addItems(texts);
}

} // namespace

TEST(FillMenuFromList, AnEmptyListLeavesOneDisabledEntryWithTheCaption)
{
    QMenu menu;
    MenuItemArray menus(menu);
    // The menu was empty, yet the array starts with one element, which the fill can then reuse.
    ASSERT_EQ(menus.Count(), 1);
    QListWidget list;

    // Two entries come first, so that the empty list has to remove one and disable the other.
    FillList(list, {"dm1", "dm2"});
    FillMenuFromList(list, menus, QStringLiteral("Recent"));
    FillList(list, {});
    FillMenuFromList(list, menus, QStringLiteral("(no maps)"));

    EXPECT_EQ(CaptionsOf(menu), QStringList({"(no maps)"}));
    EXPECT_FALSE(menus.Item(0).isEnabled());
}

TEST(FillMenuFromList, RefillingLeavesOneEnabledEntryPerItem)
{
    QMenu menu;
    MenuItemArray menus(menu);
    QListWidget list;

    // Starting with an empty list leaves the first entry disabled, so the next fill has to enable
    // it again.
    FillList(list, {});
    FillMenuFromList(list, menus, QStringLiteral("Recent"));
    FillList(list, {"dm1", "dm2", "dm3", "dm4", "dm5"});
    FillMenuFromList(list, menus, QStringLiteral("Recent"));
    EXPECT_EQ(CaptionsOf(menu), QStringList({"dm1", "dm2", "dm3", "dm4", "dm5"}));

    // Going from five entries to three shows that the surplus ones leave the menu instead of being
    // hidden.
    FillList(list, {"e1m1", "e1m2", "e1m3"});
    FillMenuFromList(list, menus, QStringLiteral("Recent"));
    EXPECT_EQ(menus.Count(), 3);
    EXPECT_EQ(CaptionsOf(menu), QStringList({"e1m1", "e1m2", "e1m3"}));
    EXPECT_TRUE(AllEnabledAndVisible(menu));
}

TEST(MenuItemArray, ElementsOutsideTheArrayAreErrors)
{
    QMenu menu;
    // This action lives on the stack and has no parent. Adding it to the menu does not pass
    // ownership, unlike the "first" action, which the menu creates and owns.
    QAction shared(QStringLiteral("shared"));
    menu.addAction(QStringLiteral("first"));
    menu.addAction(&shared);
    MenuItemArray menus(menu);
    ASSERT_EQ(menus.Count(), 2);

    // Returns 0 when the call throws nothing, so a missing error fails the comparison with the
    // expected number.
    const auto errorOf = [](const auto &call) {
        try {
            call();
        } catch (const Error &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([&] { menus.Item(2); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { menus.Item(-1); }), ErrorNumber::InvalidProcedureCall);
    // With elements 0 and 1 present, loading 3 would leave a gap at 2.
    EXPECT_EQ(errorOf([&] { menus.Load(3); }), ErrorNumber::InvalidProcedureCall);
    // Element 0 exists, but unloading it is refused.
    EXPECT_EQ(errorOf([&] { menus.Unload(0); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(menus.Count(), 2);

    // An action the menu does not own leaves the menu but lives on.
    menus.Unload(1);
    EXPECT_EQ(CaptionsOf(menu), QStringList({"first"}));
    EXPECT_EQ(shared.text(), QStringLiteral("shared"));
}

TEST(PointInControl, OnlyPointsStrictlyInsideCount)
{
    QWidget parent;
    QWidget control(&parent);
    // In the parent's coordinates the control covers x from 10 to 110 and y from 20 to 70. Points
    // exactly on these four borders count as outside, while half a unit further in counts as
    // inside.
    control.setGeometry(10, 20, 100, 50);

    const struct
    {
        float x;
        float y;
        bool inside;
    } cases[] = {
        {10.5f, 30, true}, {109.5f, 69.5f, true}, {10, 30, false}, {110, 30, false},
        {50, 20, false},   {50, 70, false},       {5, 30, false},  {50, 100, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PointInControl(c.x, c.y, control), c.inside) << c.x << ", " << c.y;
}

namespace {

QStringList TextsOf(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// Returns void because ASSERT_TRUE needs that. A failure here ends this helper but not the SetUp
// that called it.
void WriteEmptyFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A folder with a file, a hidden file, a sub folder and a name with a "[".
class ListFilesTest : public testing::Test
{
protected:
    // The checks sit in SetUp and not in a constructor, where the ASSERT macros cannot be used.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        for (const char *name : {"botnames.cfg", ".hidden.cfg", "a[1].txt"})
            WriteEmptyFile(m_temp.filePath(QLatin1String(name)));
        ASSERT_TRUE(QDir(m_temp.path()).mkdir("maps"));
    }

    QString Folder() const { return m_temp.path(); }

private:
    // Deletes the folder with its contents when the test object goes.
    QTemporaryDir m_temp;
};

} // namespace

TEST_F(ListFilesTest, AppendsTheMatchingEntryNames)
{
    QListWidget list;
    list.addItem(QStringLiteral("kept"));
    // A named variable is needed because ListFiles changes the string it is given.
    QString folder = Folder();

    ListFiles(QStringLiteral("*"), folder, list);

    // The missing backslash has been added to the caller's string.
    EXPECT_EQ(folder, Folder() + QLatin1Char('\\'));
    // "kept" shows that the list is not cleared first. Hidden files and sub folders are listed
    // too, but "." and ".." are not.
    EXPECT_EQ(TextsOf(list),
              QStringList({"kept", ".hidden.cfg", "a[1].txt", "botnames.cfg", "maps"}));
}

TEST_F(ListFilesTest, KeepsAFolderThatEndsWithABackslash)
{
    QListWidget list;
    QString folder = Folder() + QLatin1Char('\\');

    ListFiles(QStringLiteral("*.cfg"), folder, list);
    // A pattern without matches adds nothing and leaves the earlier names in place.
    ListFiles(QStringLiteral("*.def"), folder, list);

    // A backslash that is already there is not doubled, even after two calls.
    EXPECT_EQ(folder, Folder() + QLatin1Char('\\'));
    EXPECT_EQ(TextsOf(list), QStringList({".hidden.cfg", "botnames.cfg"}));
}
