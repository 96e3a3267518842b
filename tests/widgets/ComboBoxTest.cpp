/*
 * Exercises ComboBox as a text field with a list: adding, reading and clearing entries, typing,
 * and leaving the control. Where a call must fail, the test compares the error number and then
 * checks that the list and the text are as before. The focus test needs a shown and active window;
 * the others use a bare control.
 */
#include "widgets/ComboBox.h"

#include "hosting/ThrownError.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

QStringList Entries(const ComboBox &combo)
{
    QStringList entries;
    for (int i = 0; i < combo.ListCount(); ++i)
        entries.append(combo.List(i));
    return entries;
}

} // namespace

TEST(ComboBox, AddingEntriesKeepsTheText)
{
    // The empty text is the harder case: a plain QComboBox makes the first entry added to an empty
    // list current, and an editable one then shows it as its text.
    for (const char *text : {"Talmire", ""}) {
        ComboBox combo;
        combo.SetText(QString::fromLatin1(text));
        combo.AddItem(QStringLiteral("Arena"));
        combo.AddItem(QStringLiteral("Ctf"), 0);
        // Index 0 puts Ctf before Arena. Index 2 equals the count at that moment, which is still
        // allowed and appends Duel.
        combo.AddItem(QStringLiteral("Duel"), 2);
        EXPECT_EQ(combo.Text(), QString::fromLatin1(text));
        EXPECT_EQ(Entries(combo), (QStringList{"Ctf", "Arena", "Duel"}));
    }
}

TEST(ComboBox, AnIndexOutsideTheListIsAnErrorAndChangesNothing)
{
    ComboBox combo;
    combo.SetText(QStringLiteral("Talmire"));
    combo.AddItem(QStringLiteral("Arena"));
    // With one entry, 0 and 1 are places to insert at, so 2 is the first index too high. Reading
    // is stricter: List(1) already fails, as only entry 0 exists.
    for (int index : {-1, 2})
        EXPECT_EQ(ThrownErrorNumber([&] { combo.AddItem(QStringLiteral("Ctf"), index); }),
                  ErrorNumber::InvalidProcedureCall)
            << index;
    EXPECT_EQ(ThrownErrorNumber([&] { combo.List(1); }), ErrorNumber::InvalidProcedureCall);
    EXPECT_EQ(Entries(combo), QStringList{"Arena"});
    EXPECT_EQ(combo.Text(), QStringLiteral("Talmire"));
}

TEST(ComboBox, ClearEmptiesTheListAndTheText)
{
    ComboBox combo;
    combo.AddItem(QStringLiteral("Arena"));
    combo.SetText(QStringLiteral("Talmire"));
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.Text(), QString());
}

TEST(ComboBox, TheTypedTextStaysFreeText)
{
    ComboBox combo;
    combo.AddItem(QStringLiteral("pl_jc.def"));
    combo.SetText(QString());
    // The typed text is a prefix of the only entry, so inline completion would show up here as
    // pl_jc.def.
    QTest::keyClicks(&combo, QStringLiteral("pl_j"));
    EXPECT_EQ(combo.Text(), QStringLiteral("pl_j")); // not completed from the list
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_EQ(Entries(combo), QStringList{"pl_jc.def"}); // not added to it
}

TEST(ComboBox, ValidatesWhenTheFocusMovesToAnotherControl)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new ComboBox;
    auto *other = new QLineEdit;
    // The layout makes both controls children of the window, which deletes them.
    layout->addWidget(combo);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QSignalSpy validations(combo, &ComboBox::validate);
    combo->setFocus(Qt::TabFocusReason);
    // Opening the list can take the focus from the control for a while, which must not count as
    // leaving it.
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(validations.size(), 0);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(validations.size(), 1);
}
