/*
 * Drives the Bots frame through real widget events: the fixture fills the list with three bots,
 * each test clicks a button or row, and the list's text or the written roster is then checked.
 * Dialogs opened by a click are answered by answerer objects created just before it, so each
 * answerer sits in a scope with its click.
 */
#include "AddinFixture.h"

#include "support/ModalAnswerer.h"

#include <KorvaleAddin/Globals.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

namespace {

// The page's Bots frame with the real Edit Bot dialog; the commands' own rules are tested
// with the roster.
class BotsFrameTest : public AddinTest
{
protected:
    void SetUp() override
    {
        // The base fixture must run first: the widget lookups and AddBot below all need the add-in
        // it creates.
        AddinTest::SetUp();
        list = child<QListWidget>("lstBots");
        add = child<QPushButton>("cmdAddBot");
        edit = child<QPushButton>("cmdEditBot");
        for (QString bot : {"Bot0 pl_blade.def street_blade 3", "Bot1 pl_jc.def jc_base 5",
                            "Bot2 pl_elexis.def elexis_base -1"})
            addin->AddBot(bot);
    }

    QStringList Entries() const
    {
        // Builds a fresh copy on every call, so a list taken before an edit can be compared with
        // one taken after it.
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    void Select(int row)
    {
        // visualItemRect gives viewport coordinates, hence the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // Answers the Edit Bot dialog: types name unless it is null, then presses button.
    static ModalAnswerer::Action Dialog(const char *button, const char *name = nullptr)
    {
        // Captures by value because the action runs after Dialog has returned; the pointers stay
        // valid as callers pass string literals.
        return [=](QWidget &dialog) {
            if (name)
                dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))
                    ->setText(QLatin1String(name));
            dialog.findChild<QPushButton *>(QLatin1String(button))->click();
        };
    }

    QListWidget *list = nullptr;
    QPushButton *add = nullptr;
    QPushButton *edit = nullptr;
};

} // namespace

TEST_F(BotsFrameTest, AddProposesTheNextBotAndCancelAddsNothing)
{
    QString proposed;
    {
        // Must exist before the click, which hands control to the dialog.
        ModalAnswerer answer([&](QWidget &dialog) {
            proposed = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->text();
            dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        add->click();
        EXPECT_TRUE(answer.Answered());
    }
    // Bot0 to Bot2 are taken, so the next free number is 3.
    EXPECT_EQ(proposed, QStringLiteral("Bot3"));
    EXPECT_EQ(list->count(), 3);

    ModalAnswerer answer(Dialog("cmdOK"));
    add->click();
    // The new entry has the same middle fields as Bot0 but ends in -1, not in Bot0's 3.
    EXPECT_EQ(Entries().last(), QStringLiteral("Bot3\tpl_blade.def\tstreet_blade\t-1"));
    // The row test comes first because currentItem() is null when there is no current row.
    EXPECT_EQ(list->currentRow() >= 0 && list->currentItem()->isSelected(), false);
}

TEST_F(BotsFrameTest, EditReplacesTheEntryOnlyWhenNotCancelled)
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
        // The cmdOK click raises the blank question, which the second answerer settles before
        // cmdCancel is pressed.
        ModalAnswerer dialog([](QWidget &form) {
            form.findChild<QLineEdit *>(QStringLiteral("txtName"))
                ->setText(QStringLiteral("My Bot"));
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
    // Accepting the question drops the blank, and the fields that were not edited keep their
    // values.
    EXPECT_EQ(Entries().first(), QStringLiteral("MyBot\tpl_blade.def\tstreet_blade\t3"));
}

TEST_F(BotsFrameTest, DoubleClickEditsTheEntry)
{
    ModalAnswerer answer(Dialog("cmdOK", "Twice"));
    const QPoint entry = list->visualItemRect(list->item(2)).center();
    // A plain click precedes the double click, as with a real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(Entries().at(2), QStringLiteral("Twice\tpl_elexis.def\telexis_base\t-1"));
}

TEST_F(BotsFrameTest, StartGameWritesTheRoster)
{
    addin->StartGame();
    QFile roster(QStringLiteral("Talmire/botnames.cfg"));
    ASSERT_TRUE(roster.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the CR LF endings are compared byte for
    // byte.
    EXPECT_EQ(roster.readAll(), QByteArray("Bot0\tpl_blade.def\tstreet_blade\t3\r\n"
                                           "Bot1\tpl_jc.def\tjc_base\t5\r\n"
                                           "Bot2\tpl_elexis.def\telexis_base\t-1\r\n"));
}
