/*
 * Drives the roster commands through real buttons and a list box and checks the list, the buttons,
 * the messages and the written file. The commands and the editor callback share
 * Globals::EditBotLine and Globals::EditCancelled: a command fills the buffer and calls the
 * editor, the editor leaves a record and a flag, and the command then changes the list or leaves
 * it alone. Message boxes are modal, so a MessageBoxAnswerer has to exist before the action that
 * opens one. A second fixture has an editor that throws, to show that the commands trap the error.
 */
#include "roster/RosterCommands.h"

#include "support/ModalAnswerer.h"
#include "widgets/CommandButton.h"
#include "widgets/ListBox.h"

#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/Globals.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

namespace {

// The roster commands on a list of three bots, with a stand-in for the Edit Bot dialog:
// each test says what the editor does with the shared buffer.
class RosterCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A new QPushButton is enabled, so this brings Edit and Remove into line with a list that
        // has no selection.
        roster.SetButtons();
        for (const char *bot :
             {"Bot0\tpl_blade.def\tstreet_blade\t3", "Bot1\tpl_jc.def\tjc_base\t5",
              "Bot2\tpl_elexis.def\telexis_base\t-1"})
            list->AddItem(QLatin1String(bot));
    }

    QStringList Entries() const
    {
        QStringList texts;
        for (int i = 0; i < list->ListCount(); ++i)
            texts.append(list->List(i));
        return texts;
    }

    bool ButtonsEnabled() const
    {
        // Edit and Remove must be enabled or disabled together; checking that here lets the state
        // of one stand for both.
        EXPECT_EQ(edit->isEnabled(), remove->isEnabled());
        return edit->isEnabled();
    }

    QWidget window;
    // The window owns the widgets as their parent and deletes them. Members are initialised in the
    // order they are declared, so roster, which takes references to the others, has to stay last.
    ListBox *list = new ListBox(&window);
    QPushButton *add = new QPushButton(&window);
    QPushButton *remove = new QPushButton(&window);
    QPushButton *edit = new QPushButton(&window);
    // A test that expects the editor must put its own function here; otherwise opening it fails
    // the test.
    std::function<void()> editor = [] { FAIL() << "the editor was not expected"; };
    int edits = 0;
    // The lambda looks up editor at each call, so a test can change the editor between clicks
    // without building the commands again.
    RosterCommands roster{window, *list, *add, *remove, *edit, [this] {
                              ++edits;
                              editor();
                          }};
};

// What the editor leaves behind: a record, or cancelled with the buffer as it left it.
void EditorAnswers(const QString &record, bool cancelled)
{
    Globals::EditBotLine = record;
    Globals::EditCancelled = cancelled;
}

} // namespace

// A launcher's bot with letters that the roster file would write as "?" is refused whole.
TEST_F(RosterCommandsTest, AddBotRefusesLettersTheRosterFileCannotKeep)
{
    QString cyrillic = QString::fromUtf8("Жук pl_blade.def street_blade");
    try {
        roster.AddBot(cyrillic);
        ADD_FAILURE() << "added";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.description(),
                  QString::fromUtf8("The bot 'Жук pl_blade.def street_blade' holds letters that "
                                    "the roster file cannot keep (Ж у к): it is written in "
                                    "code page Windows-1252"));
    }
    // Æ, ç and the other letters are all in Windows-1252, so this bot is accepted, with its blanks
    // turned into tabs. A count of 4, three plus this one, also shows that the refused bot added
    // nothing.
    QString western = QString::fromUtf8("Ægir pl_blade.def blade_façade");
    roster.AddBot(western);
    EXPECT_EQ(Entries().size(), 4);
    EXPECT_EQ(Entries().last(), QString::fromUtf8("Ægir\tpl_blade.def\tblade_façade"));
}

TEST_F(RosterCommandsTest, ButtonsFollowTheSelection)
{
    EXPECT_FALSE(ButtonsEnabled());
    list->SetListIndex(1);
    EXPECT_TRUE(ButtonsEnabled());
    list->SetListIndex(-1);
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(RosterCommandsTest, AddProposesTheNextBotAndAppendsWhatTheEditorLeft)
{
    Globals::EditCancelled = true; // left over from an earlier cancel
    QString proposed;
    editor = [&] {
        // Looked at inside the callback because the proposal must be in the buffer, and the old
        // cancel flag cleared, before the editor opens.
        proposed = Globals::EditBotLine;
        EXPECT_FALSE(Globals::EditCancelled);
        // Normalising would merge the blank and the tab after "Bot3" into one tab, so the blank
        // shows whether the record was touched.
        EditorAnswers(QStringLiteral("Bot3 \tpl_jc.def\tjc_base\t7"), false);
    };
    add->click();
    EXPECT_EQ(proposed, QStringLiteral("Bot3\tpl_blade.def\tstreet_blade"));
    // Appended as the editor left it, without normalising, and not selected.
    EXPECT_EQ(Entries().last(), QStringLiteral("Bot3 \tpl_jc.def\tjc_base\t7"));
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_FALSE(ButtonsEnabled());

    editor = [] { EditorAnswers(QStringLiteral("Bot4\tpl_jc.def\tjc_base\t7"), true); };
    add->click();
    // Still the four entries from the first click: a cancelled editor adds nothing, although it
    // left a complete record in the buffer.
    EXPECT_EQ(list->ListCount(), 4);
}

TEST_F(RosterCommandsTest, EditReplacesTheEntryOnlyWhenNotCancelled)
{
    const QString first = QStringLiteral("Bot0\tpl_blade.def\tstreet_blade\t3");
    const struct
    {
        const char *what;
        QString left;
        bool cancelled;
        QString expected;
    } cases[] = {
        {"plain cancel", first, true, first},
        // The user pressed OK, refused the removal of blanks, then cancelled: the half-edited
        // record in the buffer must not reach the list.
        {"cancel after a refused OK", QStringLiteral("My Bot\tpl_blade.def\tstreet_blade\t3"), true,
         first},
        {"OK", QStringLiteral("MyBot\tpl_blade.def\tstreet_blade\t3"), false,
         QStringLiteral("MyBot\tpl_blade.def\tstreet_blade\t3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the entry back for each case, so that no case depends on what an earlier one left
        // in the list.
        list->SetList(0, first);
        list->SetListIndex(0);
        QString shown;
        editor = [&] {
            shown = Globals::EditBotLine;
            EditorAnswers(c.left, c.cancelled);
        };
        edit->click();
        EXPECT_EQ(shown, first);
        EXPECT_EQ(list->List(0), c.expected);
        EXPECT_EQ(list->ListCount(), 3);
    }
}

TEST_F(RosterCommandsTest, EditingWithoutASelectionOpensNothing)
{
    // Called directly because click() does nothing on a disabled button, and Edit is disabled
    // while nothing is selected.
    roster.EditSelected(); // the double-click
    roster.Edit();
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(Entries().size(), 3);
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(RosterCommandsTest, RemoveAsksFirst)
{
    list->SetListIndex(1);
    {
        MessageBoxAnswerer no(QMessageBox::No);
        remove->click();
        // Only the first field of the record, the name, appears in the question.
        EXPECT_EQ(no.Seen().text, QStringLiteral("Remove bot 'Bot1'\r\nAre you sure?"));
        EXPECT_EQ(no.Seen().title, QStringLiteral("Remove Bot?"));
        EXPECT_EQ(no.Seen().icon, QMessageBox::Question);
        EXPECT_EQ(no.Seen().buttons, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(ButtonsEnabled());

    // Goes from the last row to the first so that each index still exists when its turn comes; in
    // rising order, row 2 would be gone after two removals.
    for (int row : {2, 1, 0}) {
        list->SetListIndex(row);
        MessageBoxAnswerer yes(QMessageBox::Yes);
        remove->click();
    }
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(RosterCommandsTest, RemoveAsksWithTheNameAsWritten)
{
    // By default a message box guesses whether its text is rich text, and a name such as
    // "<b>Bold</b>" would then lose its tags. The question must therefore be set as plain text.
    for (const QString name : {"<b>Bold</b>", "<i>ce", "Q&lt;3", "a & b"}) {
        list->AddItem(name + QStringLiteral("\tpl_jc.def\tjc_base\t5"));
        // Answering No keeps the entry, so the list grows with each name and the newest is always
        // the last row.
        list->SetListIndex(list->ListCount() - 1);
        MessageBoxAnswerer no(QMessageBox::No);
        remove->click();
        EXPECT_EQ(no.Seen().text,
                  QStringLiteral("Remove bot '") + name + QStringLiteral("'\r\nAre you sure?"));
        EXPECT_EQ(no.Seen().textFormat, Qt::PlainText) << name.toStdString();
    }
}

TEST_F(RosterCommandsTest, WritingShowsAFailureAndKeepsTheList)
{
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    const QString mod = game.filePath(QStringLiteral("Talmire"));
    ASSERT_TRUE(QDir().mkdir(mod));

    roster.Write(mod);
    QFile written(mod + QStringLiteral("/botnames.cfg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("Bot0\tpl_blade.def\tstreet_blade\t3\r\n"
                                            "Bot1\tpl_jc.def\tjc_base\t5\r\n"
                                            "Bot2\tpl_elexis.def\telexis_base\t-1\r\n"));

    // Has to be in place before the write, which shows its message box before it returns.
    MessageBoxAnswerer ok(QMessageBox::Ok);
    roster.Write(game.filePath(QStringLiteral("NoSuchMod")));
    EXPECT_EQ(ok.Seen().text, QStringLiteral("Error writing 'botnames.cfg'"));
    EXPECT_EQ(ok.Seen().icon, QMessageBox::Information);
    // Writing does not create a missing mod folder.
    EXPECT_FALSE(QFile::exists(game.filePath(QStringLiteral("NoSuchMod"))));
    EXPECT_EQ(list->ListCount(), 3);
}

namespace {

// The roster commands with an editor that fails before it shows anything.
class FailingEditorTest : public testing::Test
{
protected:
    FailingEditorTest()
    {
        // Gives the list room to lay out its entry, which the double-click case finds by position.
        list->resize(300, 200);
        list->AddItem(kBot);
        list->SetListIndex(0);
    }

    const QString kBot = QStringLiteral("Bot0\tpl_blade.def\tstreet_blade");
    QWidget form;
    ListBox *list = new ListBox(&form);
    CommandButton *add = new CommandButton(&form);
    CommandButton *remove = new CommandButton(&form);
    CommandButton *edit = new CommandButton(&form);
    static void FailingEditor()
    {
        throw Error(ErrorNumber::PathFileAccess, QStringLiteral("The editor cannot open"));
    }
    // Declared after the widgets because its constructor takes references to them.
    RosterCommands roster{form, *list, *add, *remove, *edit, FailingEditor};
};

} // namespace

TEST_F(FailingEditorTest, EditTrapsTheErrorAndStillSetsTheButtons)
{
    edit->setEnabled(false); // out of step with the selection until the buttons are set
    remove->setEnabled(false);
    // The failing editor must not cost the user the entry or the selection: row 0 stays selected,
    // so both buttons have to come back enabled.
    EXPECT_NO_THROW(roster.Edit());
    EXPECT_EQ(list->List(0), kBot);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
}

// A click's handler runs inside Qt's event loop, which an exception must never reach.
TEST_F(FailingEditorTest, AddAndDoubleClickShowTheErrorInsteadOfThrowing)
{
    const struct
    {
        const char *action;
        std::function<void()> run;
    } cases[] = {
        {"Add", [this] { add->click(); }},
        {"double-click",
         [this] {
             // visualItemRect gives viewport coordinates, so the clicks must be sent to the
             // viewport and not to the list itself.
             const QPoint entry = list->visualItemRect(list->item(0)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
         }},
    };
    for (const auto &c : cases) {
        MessageBoxAnswerer ok(QMessageBox::Ok);
        EXPECT_NO_THROW(c.run()) << c.action;
        EXPECT_EQ(ok.Seen().text, QStringLiteral("The editor cannot open")) << c.action;
        // One entry in both cases: Add must not append its proposed record when the editor throws,
        // and the double-click must leave the entry as it was.
        EXPECT_EQ(list->ListCount(), 1) << c.action;
        EXPECT_EQ(list->List(0), kBot) << c.action;
    }
}
