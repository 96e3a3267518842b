#include "hosting/MessageBox.h"

#include "support/ModalAnswerer.h"
#include "support/Warnings.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

TEST(ShowMessageBox, ShowsARealBoxAndReturnsTheButtonPressed)
{
    const struct
    {
        MsgBoxButtons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton pressed;
        MsgBoxResult result;
    } cases[] = {
        {MsgBoxButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, MsgBoxResult::Ok},
        {MsgBoxButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         MsgBoxResult::Ok},
        {MsgBoxButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
         MsgBoxResult::Cancel},
        {MsgBoxButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         MsgBoxResult::Yes},
        {MsgBoxButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         MsgBoxResult::No},
    };
    for (const auto &c : cases) {
        MessageBoxAnswerer answer(c.pressed);
        EXPECT_EQ(ShowMessageBox(nullptr, QStringLiteral("Remove bot 'Bot0'\r\nAre you sure?"),
                                 c.buttons, MsgBoxIcon::Question, QStringLiteral("Remove Bot?")),
                  c.result);
        EXPECT_EQ(answer.Seen().text, QStringLiteral("Remove bot 'Bot0'\r\nAre you sure?"));
        EXPECT_EQ(answer.Seen().title, QStringLiteral("Remove Bot?"));
        EXPECT_EQ(answer.Seen().icon, QMessageBox::Question);
        EXPECT_EQ(answer.Seen().buttons, c.shown);
    }
}

TEST(ShowMessageBox, WithoutATitleShowsTheLibrarysTitle)
{
    MessageBoxAnswerer answer(QMessageBox::Ok);
    ShowMessageBox(nullptr, QStringLiteral("Error writing 'botnames.cfg'"), MsgBoxButtons::Ok,
                   MsgBoxIcon::Information);
    EXPECT_EQ(answer.Seen().title, QStringLiteral("KorvaleAddin"));
    EXPECT_EQ(answer.Seen().icon, QMessageBox::Information);
}

// A name that looks like markup shows as typed, and CR LF still breaks the line: guessed
// as rich text, "<b>Bold</b>" turns bold, "Q&lt;3" turns into "Q<3", and the break folds.
TEST(ShowMessageBox, ShowsItsTextAsWritten)
{
    const QString question = QStringLiteral("Remove bot '<b>Bold</b>'\r\nAre you sure?");
    int lines = 0;
    Qt::TextFormat format = Qt::AutoText;
    ModalAnswerer answer([&](QWidget &modal) {
        auto &box = static_cast<QMessageBox &>(modal);
        const QLabel *label = TextLabel(box); // found by its text: the text is shown whole
        ASSERT_NE(label, nullptr);
        format = label->textFormat();
        lines = label->height() / label->fontMetrics().lineSpacing();
        box.reject();
    });
    ShowMessageBox(nullptr, question, MsgBoxButtons::YesNo, MsgBoxIcon::Question);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(lines, 2);
}

// The launcher gives the page a smaller font than the application's; a box the page opens
// must not come up in the application's.
TEST(ShowMessageBox, TakesTheFontOfTheWidgetThatOpensIt)
{
    QWidget window;
    auto *page = new QWidget(&window);
    QFont pageFont = page->font();
    pageFont.setPointSize(8);
    pageFont.setStretch(80);
    page->setFont(pageFont);
    ASSERT_NE(QApplication::font().pointSize(), 8);
    auto *button = new QWidget(page); // inherits the page's font, sets none of its own
    window.show();

    for (QWidget *opener : {page, button}) {
        MessageBoxAnswerer answer(QMessageBox::Ok);
        ShowMessageBox(opener, QStringLiteral("Error writing 'botnames.cfg'"), MsgBoxButtons::Ok,
                       MsgBoxIcon::Information);
        EXPECT_EQ(answer.Seen().font.pointSize(), 8);
        EXPECT_EQ(answer.Seen().font.stretch(), 80);
    }
}

TEST(ShowMessageBox, EscapeAnswersNoOrCancel)
{
    const struct
    {
        MsgBoxButtons buttons;
        MsgBoxResult result;
    } cases[] = {{MsgBoxButtons::YesNo, MsgBoxResult::No},
                 {MsgBoxButtons::OkCancel, MsgBoxResult::Cancel},
                 {MsgBoxButtons::Ok, MsgBoxResult::Ok}};
    for (const auto &c : cases) {
        ModalAnswerer answer([](QWidget &box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(ShowMessageBox(nullptr, QStringLiteral("?"), c.buttons, MsgBoxIcon::Question),
                  c.result);
    }
}

TEST(ShowModal, ReturnsWhenTheDialogHasClosedAndAnswersGoInOrder)
{
    // The dialog asks a question of its own while it is open, as the Edit Bot dialog does.
    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    MsgBoxResult asked = MsgBoxResult::Cancel;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        asked = ShowMessageBox(&dialog, QStringLiteral("Spaces are not allowed"),
                               MsgBoxButtons::OkCancel, MsgBoxIcon::Information);
        dialog.accept();
    });

    ModalAnswerer pressOk([&](QWidget &modal) {
        EXPECT_EQ(&modal, &dialog);
        ok->click();
    });
    MessageBoxAnswerer answerQuestion(QMessageBox::Ok);
    ShowModal(dialog);

    EXPECT_TRUE(pressOk.Answered());
    EXPECT_EQ(answerQuestion.Seen().text, QStringLiteral("Spaces are not allowed"));
    EXPECT_EQ(asked, MsgBoxResult::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

namespace {

// Members that open what the page's members open: a question, a failure's message, a
// dialog; one fails after its message, one opens nothing.
class Opener : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool AskRemove()
    {
        return ShowMessageBox(nullptr, QStringLiteral("Remove bot 'Bot0'\r\nAre you sure?"),
                              MsgBoxButtons::YesNo, MsgBoxIcon::Question) == MsgBoxResult::Yes;
    }
    Q_INVOKABLE void WriteRoster()
    {
        ShowMessageBox(nullptr, QStringLiteral("Error writing 'botnames.cfg'"), MsgBoxButtons::Ok,
                       MsgBoxIcon::Information);
    }
    Q_INVOKABLE void WriteRosterTwice()
    {
        WriteRoster();
        WriteRoster();
    }
    Q_INVOKABLE void FailAfterMessage()
    {
        WriteRoster();
        throw Error(ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error"));
    }
    Q_INVOKABLE bool EditBot()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Edit Bot"));
        ShowModal(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    Q_INVOKABLE int Quiet() { return 7; }
};

class Unattended : public ::testing::Test
{
protected:
    Unattended() { SetMessageAnswering(MessageAnswering::Unattended); }
    ~Unattended() override { SetMessageAnswering(MessageAnswering::ByUser); }

    // Closes and records whatever modal an event loop would show: none may be shown.
    void SetUp() override
    {
        QTimer::singleShot(0, &m_watch, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_shown = true;
                modal->close();
            }
        });
    }
    void TearDown() override { EXPECT_FALSE(m_shown); }

    Opener opener;

private:
    QObject m_watch;
    bool m_shown = false;
};

} // namespace

TEST_F(Unattended, ACallByNameGetsWhatNobodyReadAsItsError)
{
    const struct
    {
        const char *member;
        int number;
        QString description;
    } cases[] = {
        {"WriteRoster", ErrorNumber::MessageUnanswered, "Error writing 'botnames.cfg'"},
        {"WriteRosterTwice", ErrorNumber::MessageUnanswered,
         "Error writing 'botnames.cfg'\nError writing 'botnames.cfg'"},
        {"AskRemove", ErrorNumber::MessageUnanswered, "Remove bot 'Bot0'\r\nAre you sure?"},
        {"EditBot", ErrorNumber::MessageUnanswered,
         "The dialog 'Edit Bot' needs a user to answer it"},
        // The member's own error tells more than the message it showed first.
        {"FailAfterMessage", ErrorNumber::PathFileAccess, "Path/File access error"},
        {"Quiet", 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        int number = 0;
        QString description;
        try {
            CallByName(opener, QString::fromLatin1(c.member), CallType::Method);
        } catch (const Error &e) {
            number = e.number();
            description = e.description();
        }
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(description, c.description);
    }
}

TEST_F(Unattended, ADirectCallCompletesWithTheCloseAnswerAndLogsTheText)
{
    Warnings warnings;
    EXPECT_FALSE(opener.AskRemove()); // No, as closing the box answers
    EXPECT_FALSE(opener.EditBot());   // cancelled
    ASSERT_EQ(warnings.Texts().size(), 2);
    EXPECT_TRUE(warnings.Texts()[0].contains(QStringLiteral("Are you sure?")));
    // A later call by name does not get messages of calls before it.
    EXPECT_EQ(CallByName(opener, QStringLiteral("Quiet"), CallType::Method).toInt(), 7);
}

// A launcher whose user reads the boxes learns from the call which ones it showed.
TEST(MessagesShownByLastCall, NameTheBoxesThatTheUserAnswered)
{
    Opener opener;
    {
        MessageBoxAnswerer first(QMessageBox::Ok);
        MessageBoxAnswerer second(QMessageBox::Ok);
        CallByName(opener, QStringLiteral("WriteRosterTwice"), CallType::Method);
    }
    EXPECT_EQ(MessagesShownByLastCall(),
              QStringList(2, QStringLiteral("Error writing 'botnames.cfg'")));

    {
        MessageBoxAnswerer shown(QMessageBox::Ok);
        EXPECT_THROW(CallByName(opener, QStringLiteral("FailAfterMessage"), CallType::Method),
                     Error);
    }
    EXPECT_EQ(MessagesShownByLastCall(), QStringList(QStringLiteral("Error writing 'botnames.cfg'")));

    // A call that shows nothing clears the list; a dialog is the user's work, not a message.
    CallByName(opener, QStringLiteral("Quiet"), CallType::Method);
    EXPECT_TRUE(MessagesShownByLastCall().isEmpty());
    {
        ModalAnswerer cancel([](QWidget &dialog) { static_cast<QDialog &>(dialog).reject(); });
        CallByName(opener, QStringLiteral("EditBot"), CallType::Method);
    }
    EXPECT_TRUE(MessagesShownByLastCall().isEmpty());
}

#include "MessageBoxTest.moc"
