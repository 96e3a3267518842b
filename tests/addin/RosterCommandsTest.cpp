/*
 * Drives the bot list as a user would, with real mouse and button clicks, and checks the list's
 * entries, the buttons' state, the messages shown and the roster file written. The first fixture
 * works on a whole add-in holding three bots; the second wires the roster commands to bare
 * controls and an editor that throws. A click that opens a dialog does not return until the dialog
 * is answered, so each answerer must exist before the action that needs it.
 */
#include "AddinFixture.h"

#include "hosting/CommandButton.h"
#include "hosting/ListBox.h"
#include "roster/RosterCommands.h"
#include "support/ModalAnswerer.h"

#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/Globals.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

namespace {

class RosterCommandsTest : public AddinTest
{
protected:
    void SetUp() override
    {
        AddinTest::SetUp();
        list = child<QListWidget>("lstBots");
        add = child<QPushButton>("cmdAddBot");
        edit = child<QPushButton>("cmdEditBot");
        remove = child<QPushButton>("cmdRemoveBot");
        // Fields go in separated by spaces and are expected back separated by tabs. Each bot's
        // number equals its row, which the tests below rely on.
        for (QString bot : {"Bot0 pl_blade.def street_blade 3", "Bot1 pl_jc.def jc_base 5",
                            "Bot2 pl_elexis.def elexis_base -1"})
            addin->AddBot(bot);
    }

    QStringList Entries() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    // Clicks the middle of the row's rectangle on the viewport, the widget in which a list takes
    // its mouse events, so the selection changes as it would for a user. The row must exist.
    void Select(int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // Answers the Edit Bot dialog: types name unless it is null, then presses button.
    static ModalAnswerer::Action Dialog(const char *button, const char *name = nullptr)
    {
        // Copies the two pointers, not the texts: the action runs after this function has
        // returned, so callers pass string literals.
        return [=](QWidget &dialog) {
            if (name)
                dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))
                    ->setText(QLatin1String(name));
            dialog.findChild<QPushButton *>(QLatin1String(button))->click();
        };
    }

    // Null until SetUp finds them on the add-in's page.
    QListWidget *list = nullptr;
    QPushButton *add = nullptr;
    QPushButton *edit = nullptr;
    QPushButton *remove = nullptr;
};

} // namespace

TEST_F(RosterCommandsTest, ButtonsFollowTheSelection)
{
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    Select(1);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
}

// The first answerer ends with its block, before the second is made for the second dialog. With
// Bot0 to Bot2 in the list, the name proposed is Bot3.
TEST_F(RosterCommandsTest, AddProposesTheNextBotAndCancelAddsNothing)
{
    QString proposed;
    {
        ModalAnswerer answer([&](QWidget &dialog) {
            proposed = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->text();
            dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        add->click();
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(proposed, QStringLiteral("Bot3"));
    EXPECT_EQ(list->count(), 3);

    ModalAnswerer answer(Dialog("cmdOK"));
    add->click();
    EXPECT_EQ(Entries().last(), QStringLiteral("Bot3\tpl_blade.def\tstreet_blade\t-1"));
    // An added bot must not become selected. The row is tested first because currentItem() is null
    // when there is no current row.
    EXPECT_EQ(list->currentRow() >= 0 && list->currentItem()->isSelected(), false);
}

TEST_F(RosterCommandsTest, EditReplacesTheEntryOnlyWhenNotCancelled)
{
    const QStringList before = Entries();
    Select(0);
    {
        ModalAnswerer answer(Dialog("cmdCancel", "Changed"));
        edit->click();
    }
    EXPECT_EQ(Entries(), before);

    // OK with a blank, Cancel on the blank question, then Cancel on the dialog: the user
    // cancelled, so the half-edited record must not reach the list.
    {
        ModalAnswerer dialog([](QWidget &form) {
            form.findChild<QLineEdit *>(QStringLiteral("txtName"))
                ->setText(QStringLiteral("My Bot"));
            // The blank in the name raises the question inside this click. Once that is answered
            // with Cancel, the click returns with the dialog still open, and the next line can
            // close it.
            form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            form.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        MessageBoxAnswerer question(QMessageBox::Cancel);
        edit->click();
        EXPECT_EQ(question.Seen().title, QStringLiteral("Can't Have Spaces"));
    }
    EXPECT_EQ(Entries(), before);

    Select(0);
    {
        ModalAnswerer dialog(Dialog("cmdOK", "My Bot"));
        MessageBoxAnswerer question(QMessageBox::Ok);
        edit->click();
    }
    // Accepting the question takes the blank out, so "My Bot" is stored as "MyBot"; the other
    // three fields stay as they were.
    EXPECT_EQ(Entries().first(), QStringLiteral("MyBot\tpl_blade.def\tstreet_blade\t3"));
}

TEST_F(RosterCommandsTest, DoubleClickEditsTheEntry)
{
    ModalAnswerer answer(Dialog("cmdOK", "Twice"));
    const QPoint entry = list->visualItemRect(list->item(2)).center();
    // Nothing is selected after SetUp, so a plain click picks row 2 before the double click at the
    // same point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(Entries().at(2), QStringLiteral("Twice\tpl_elexis.def\telexis_base\t-1"));
}

TEST_F(RosterCommandsTest, RemoveAsksFirst)
{
    Select(1);
    {
        MessageBoxAnswerer no(QMessageBox::No);
        remove->click();
        EXPECT_EQ(no.Seen().text, QStringLiteral("Remove bot 'Bot1'\r\nAre you sure?"));
        EXPECT_EQ(no.Seen().title, QStringLiteral("Remove Bot?"));
        EXPECT_EQ(no.Seen().icon, QMessageBox::Question);
        EXPECT_EQ(no.Seen().buttons, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(remove->isEnabled());

    // Goes from the last row to the first, so that a removal does not shift the rows still to
    // come. Upwards, removing rows 0 and 1 would leave one entry and no row 2.
    for (int row : {2, 1, 0}) {
        Select(row);
        MessageBoxAnswerer yes(QMessageBox::Yes);
        remove->click();
    }
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(RosterCommandsTest, StartGameWritesTheRoster)
{
    addin->StartGame();
    // The path is relative to the current folder. The file is opened without text translation, so
    // the tabs and the CR LF line ends are compared byte for byte.
    QFile roster(QStringLiteral("Talmire/botnames.cfg"));
    ASSERT_TRUE(roster.open(QIODevice::ReadOnly));
    EXPECT_EQ(roster.readAll(), QByteArray("Bot0\tpl_blade.def\tstreet_blade\t3\r\n"
                                           "Bot1\tpl_jc.def\tjc_base\t5\r\n"
                                           "Bot2\tpl_elexis.def\telexis_base\t-1\r\n"));
}

TEST_F(RosterCommandsTest, AFailedWriteIsShownAndChangesNothing)
{
    // The folder does not exist, so the write fails; StartGame must report that without creating
    // the folder.
    addin->setMODDir(QStringLiteral("NoSuchMod"));
    MessageBoxAnswerer ok(QMessageBox::Ok);
    addin->StartGame(); // returns normally
    EXPECT_EQ(ok.Seen().text, QStringLiteral("Error writing 'botnames.cfg'"));
    EXPECT_EQ(ok.Seen().icon, QMessageBox::Information);
    EXPECT_FALSE(QFile::exists(QStringLiteral("NoSuchMod")));
    EXPECT_EQ(list->count(), 3);
}

namespace {

// The roster commands with an editor that fails before it shows anything.
class FailingEditorTest : public testing::Test
{
protected:
    FailingEditorTest()
    {
        // Gives the list an area in which row 0 can be clicked, as the form is not shown.
        list->resize(300, 200);
        list->AddItem(kBot);
        list->SetListIndex(0);
    }

    const QString kBot = QStringLiteral("Bot0\tpl_blade.def\tstreet_blade");
    // The order of these members matters: the form is the parent of the controls, and the commands
    // refer to the controls. Destruction runs backwards, so the commands go before the form
    // deletes its children.
    QWidget form;
    ListBox *list = new ListBox(&form);
    CommandButton *add = new CommandButton(&form);
    CommandButton *remove = new CommandButton(&form);
    CommandButton *edit = new CommandButton(&form);
    RosterCommands roster{
        *list, *add, *remove, *edit,
        [] { throw Error(ErrorNumber::PathFileAccess, QStringLiteral("The editor cannot open")); }};
};

} // namespace

TEST_F(FailingEditorTest, EditTrapsTheErrorAndStillSetsTheButtons)
{
    edit->setEnabled(false); // out of step with the selection until the buttons are set
    remove->setEnabled(false);
    // Called directly, not through a click, so an error that escaped would surface here.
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
             const QPoint entry = list->visualItemRect(list->item(0)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
         }},
    };
    // Both cases share one list, so the first must leave it as it was for the second.
    for (const auto &c : cases) {
        MessageBoxAnswerer ok(QMessageBox::Ok);
        EXPECT_NO_THROW(c.run()) << c.action;
        EXPECT_EQ(ok.Seen().text, QStringLiteral("The editor cannot open")) << c.action;
        EXPECT_EQ(list->ListCount(), 1) << c.action;
        EXPECT_EQ(list->List(0), kBot) << c.action;
    }
}
