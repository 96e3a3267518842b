/*
 * Sends key presses and focus changes to a dialog with a text box and two buttons, and counts the
 * resulting signals. The fixture shows the dialog and waits until it is active before each test
 * body runs, because focus changes reach only the controls of an active window. The tests cover
 * the text box losing the focus, Enter, and Escape.
 */
#include "widgets/CommandButton.h"
#include "widgets/TextBox.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

// A dialog with a text box and two buttons, shown and active, as the Edit Bot dialog is.
class FocusAndButtonsTest : public testing::Test
{
protected:
    FocusAndButtonsTest()
        : name(new TextBox(QStringLiteral("<Name>"))), ok(new CommandButton(QStringLiteral("&OK"))),
          cancel(new CommandButton(QStringLiteral("&Cancel")))
    {
        // The layout hands the three controls to the dialog, which deletes them; the members only
        // point to them.
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QDialog dialog;
    TextBox *name;
    CommandButton *ok;
    CommandButton *cancel;
};

} // namespace

TEST_F(FocusAndButtonsTest, TheTextBoxReportsLosingTheFocusToAnotherControl)
{
    QSignalSpy losses(name, &TextBox::focusLost);
    name->setFocus(Qt::TabFocusReason);
    ok->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(losses.size(), 1);
}

TEST_F(FocusAndButtonsTest, EnterPressesOnlyTheFocusedButton)
{
    QSignalSpy okClicks(ok, &CommandButton::clicked);
    name->setFocus(Qt::TabFocusReason);
    // In a plain QDialog push buttons are auto-default, so Enter in a text field would click one
    // of them.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(okClicks.size(), 0);
    EXPECT_TRUE(dialog.isVisible());

    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okClicks.size(), 1);
}

TEST_F(FocusAndButtonsTest, EscapePressesTheCancelButton)
{
    QSignalSpy cancelClicks(cancel, &CommandButton::clicked);
    // QDialog hides on Escape by itself, so a hidden dialog would prove nothing; the test counts
    // the button's clicks instead.
    QObject::connect(cancel, &CommandButton::clicked, &dialog, &QWidget::hide);
    name->setFocus(Qt::TabFocusReason);
    cancel->SetCancel(true);
    EXPECT_TRUE(cancel->Cancel());
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks.size(), 1);
    // Marking one button as cancel leaves the other unmarked.
    EXPECT_FALSE(ok->Cancel());
}
