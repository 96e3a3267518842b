/*
 * Drives a KorvaleNumberBox with key, mouse and focus events, by direct setters and by name, and
 * checks that its text, its scroll bar and its signals agree. The fixture's tests enter a number
 * through Type, Paste or setValue, and many then call Leave, because a number outside the range is
 * corrected when the focus goes, not while it is entered. The later tests need no window: they
 * pass a box's state through a PropertyBag and check what is stored, what is taken and what is
 * refused.
 */
#include "hosting/Twips.h"
#include "support/Warnings.h"
#include "widgets/VScrollBar.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/KorvaleNumberBox.h>

#include <QApplication>
#include <QLineEdit>
#include <QMetaProperty>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace KorvaleAddin {
namespace {

// A box on a shown, active window beside another control that the focus can leave to.
class NumberBoxTest : public testing::Test
{
protected:
    // The window must be active, not merely shown: Qt gives a widget the focus only in an active
    // window, and the range check on leaving hangs on focus changes. A failed assertion here keeps
    // the test body from running.
    void SetUp() override
    {
        window.resize(200, 100);
        // Child widgets start at the window's origin, so without the move this one would lie over
        // the box.
        other->move(0, 50);
        box->InitProperties();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Both inner widgets are found by object name, so txtText and vsScroll are names these tests
    // depend on.
    QLineEdit &Text() const { return *box->findChild<QLineEdit *>(QStringLiteral("txtText")); }
    VScrollBar &Scroll() const { return *box->findChild<VScrollBar *>(QStringLiteral("vsScroll")); }

    // Selecting everything first lets the first key replace the old number. Each key is then an
    // edit of its own, and the box puts its text right after each of them.
    void Type(const QString &keys)
    {
        Text().setFocus();
        Text().selectAll();
        QTest::keyClicks(&Text(), keys);
    }
    // As a paste does: the whole text arrives in one edit.
    void Paste(const QString &text)
    {
        Text().setFocus();
        Text().selectAll();
        Text().insert(text);
    }
    // The range check needs the focus to really move, so the focus has to be in the box before
    // this call. Type and Paste put it there.
    void Leave() { other->setFocus(); }

    // Aims one pixel inside the top or the bottom edge, where a vertical bar has its arrow
    // buttons: in a bar 19 pixels high, y is 1 or 17.
    void ClickArrow(bool upper)
    {
        QScrollBar &bar = *Scroll().findChild<QScrollBar *>();
        const QPoint arrow(bar.width() / 2, upper ? 1 : bar.height() - 2);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, arrow);
    }

    // The window is declared first because the two children are created with it as parent, and it
    // deletes them. Their order of creation is also the tab order: box, then other, then round to
    // the box again.
    QWidget window;
    KorvaleNumberBox *box = new KorvaleNumberBox(&window);
    QLineEdit *other = new QLineEdit(&window);
};

// Crossed means that the box's Min is the scroll bar's Max and the reverse. A fresh box therefore
// has Min 100 above Max 0, which decides what happens when the focus leaves it.
TEST_F(NumberBoxTest, NewBoxShowsItsDesignWithTheScrollRangeCrossed)
{
    EXPECT_EQ(box->Value(), "0");
    EXPECT_EQ(box->Min(), 100);
    EXPECT_EQ(box->Max(), 0);
    EXPECT_EQ(Scroll().Min(), 0);
    EXPECT_EQ(Scroll().Max(), 100);
    EXPECT_EQ(Scroll().Value(), 0);
    // At 1440 twips to the inch, this is 47 by 19 pixels on a 96 dpi screen.
    EXPECT_EQ(box->sizeHint(), TwipsRect(*box, 0, 0, 705, 285).size());

    EXPECT_EQ(box->BackColor(), 0u);
    EXPECT_EQ(box->ForeColor(), 0u);
    // A stored flag, not the widget's own state: the box takes keys in the other tests while this
    // is false.
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->Font(), window.font());
    EXPECT_EQ(box->BackStyle(), 0);
    EXPECT_EQ(box->BorderStyle(), 0);
}

// Each row is the sum of single corrections. For "007" the text goes 0, 00 to 0, then 07 to 7; for
// "2.5" it goes 2, "2." back to 2, then 25.
TEST_F(NumberBoxTest, TypingKeepsANumberInTheBoxAndTheCaretAtTheEnd)
{
    const struct
    {
        const char *keys;
        const char *shown;
    } cases[] = {
        {"x", "0"},      {"007", "7"},
        {"12abc", "12"}, {"1x2", "12"}, // the caret stays after the 1 when the x goes
        {"2.5", "25"},                  // the point goes as soon as it stands alone at the end
        {"-", "0"},
    };
    for (const auto &c : cases) {
        Type(QString::fromLatin1(c.keys));
        EXPECT_EQ(box->Value(), QString::fromLatin1(c.shown)) << c.keys;
    }
}

// The rows run in order on one box and build on each other. The position 4 left by 3.5 stays
// through all later rows, since 250 and 70000 lie outside 0 to 100, and the two overflowing texts
// leave 70000 in place.
TEST_F(NumberBoxTest, ValueIsNormalisedAndMovesTheScrollBarWhenItCan)
{
    const struct
    {
        const char *value;
        const char *shown;
        int position;
    } cases[] = {
        {"40", "40", 40},       {"abc", "0", 0},       {"007", "7", 7},
        {"2.50", "2.5", 2}, // the scroll bar's own change must not round the text
        {"3.5", "3.5", 4},  // halves to even
        {"250", "250", 4},  // outside the range: the scroll bar stays
        {"70000", "70000", 4},  {"1e999", "70000", 4}, // beyond a double: the box keeps its number
        {"-1e999", "70000", 4},
    };
    for (const auto &c : cases) {
        box->setValue(QString::fromLatin1(c.value));
        EXPECT_EQ(box->Value(), QString::fromLatin1(c.shown)) << c.value;
        EXPECT_EQ(Scroll().Value(), c.position) << c.value;
    }
}

// The text has to arrive in one edit: typed, it would be corrected key by key before it was
// complete.
TEST_F(NumberBoxTest, PastingANumberBeyondADoubleKeepsTheNumberBefore)
{
    Type("7");
    Paste("1e999");
    EXPECT_EQ(box->Value(), "7");
}

// A number beyond an end becomes that end, and one within the range keeps its text, so 2.5 stays
// 2.5 while the scroll bar rounds to 2. 1e300 fits a double, so it is accepted on entry and cut to
// 255 on leaving.
TEST_F(NumberBoxTest, LeavingTheBoxKeepsTheNumberInRange)
{
    box->setMin(0);
    box->setMax(255);
    const struct
    {
        const char *entered;
        const char *kept;
        int position;
    } cases[] = {
        {"300", "255", 255}, {"-5", "0", 0},        {"17", "17", 17},
        {"2.5", "2.5", 2},   {"1e300", "255", 255}, {"-70000", "0", 0},
    };
    for (const auto &c : cases) {
        Paste(QString::fromLatin1(c.entered));
        Leave();
        EXPECT_EQ(box->Value(), QString::fromLatin1(c.kept)) << c.entered;
        EXPECT_EQ(Scroll().Value(), c.position) << c.entered;
    }
}

// A minus sign typed into an empty box turns into 0 at once, so the sign is put in front of a
// digit that is already there. The -5 stands until the focus leaves, and then becomes the Min of
// 0.
TEST_F(NumberBoxTest, TypedMinusSignBeforeADigitMakesANegativeNumber)
{
    box->setMin(0);
    box->setMax(255);
    Type("5");
    QTest::keyClick(&Text(), Qt::Key_Home);
    QTest::keyClick(&Text(), '-');
    EXPECT_EQ(box->Value(), "-5");
    Leave();
    EXPECT_EQ(box->Value(), "0");
}

// With Min 100 and Max 0, the comparison with Max wins and just one correction is made: 5 is above
// 0 and becomes 0, which is not then raised to 100. 0 and -3 are not above Max but are below Min,
// so they become 100.
TEST_F(NumberBoxTest, LeavingANewBoxTurnsNumbersAboveZeroIntoZeroAndOthersIntoHundred)
{
    const struct
    {
        const char *entered;
        const char *kept;
    } cases[] = {{"5", "0"}, {"150", "0"}, {"0", "100"}, {"-3", "100"}};
    for (const auto &c : cases) {
        Paste(QString::fromLatin1(c.entered));
        Leave();
        EXPECT_EQ(box->Value(), QString::fromLatin1(c.kept)) << c.entered;
    }
}

TEST_F(NumberBoxTest, ArrowsStepTheNumberWithinTheRangeAndFocusTheText)
{
    box->setMin(0);
    box->setMax(255);
    box->setValue("4");
    // Takes the focus out of the box, so that the focus found in the text below comes from the
    // click.
    Leave();
    ClickArrow(true);
    EXPECT_EQ(box->Value(), "5");
    EXPECT_TRUE(Text().hasFocus());
    ClickArrow(false);
    EXPECT_EQ(box->Value(), "4");

    box->setValue("0");
    ClickArrow(false);
    EXPECT_EQ(box->Value(), "0");
    ClickArrow(false);
    EXPECT_EQ(box->Value(), "0");

    box->setValue("255");
    ClickArrow(true);
    EXPECT_EQ(box->Value(), "255");
}

// The keys reach the box as they reach any control, through the focus that Tab gives it.
TEST_F(NumberBoxTest, TheBoxIsOneFocusStopThatHandsItsKeysToTheText)
{
    box->setMin(0);
    box->setMax(50);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Both checks can hold because QWidget::hasFocus follows focus proxies: the text passes its
    // focus to the box, which is the widget that really has it.
    EXPECT_TRUE(Text().hasFocus());
    QTest::keyClicks(box, "300"); // Tab selected the whole text
    EXPECT_EQ(box->Value(), "300");
    // Delete takes the 3 from 300, and the 00 left over becomes 0 with the caret still before it.
    // The 7 therefore lands in front and gives 70, not 7.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->Value(), "0");
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->Value(), "70");

    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(box->Value(), "50"); // kept in range as the focus left
}

// A range set by code is no arrow click of the user's: a launcher filling its page keeps the
// user's focus, and the number shown comes into range when the focus leaves the box.
TEST_F(NumberBoxTest, ARangeSetByCodeKeepsTheFocusAndTheNumberUntilTheFocusLeaves)
{
    const struct
    {
        std::function<void()> narrow;
        // Where the scroll bar stands right after the change, and what the text becomes once the
        // focus has left.
        int inRange;
    } narrowings[] = {
        {[&] { box->setMax(50); }, 50},
        {[&] { CallByName(*box, QStringLiteral("Max"), CallType::Let, {50}); }, 50},
        {[&] { CallByName(*box, QStringLiteral("Min"), CallType::Let, {210}); }, 210},
    };
    for (const auto &[narrow, inRange] : narrowings) {
        // The round before left a narrowed range and a corrected number, so each round starts
        // again from 0 to 255 with 200.
        box->setMin(0);
        box->setMax(255);
        box->setValue("200");
        other->setFocus();
        // Created after the setup writes, so that it counts just what the narrowing sends.
        QSignalSpy changes(box, &KorvaleNumberBox::ValueChanged);

        narrow();

        EXPECT_EQ(QApplication::focusWidget(), other);
        EXPECT_EQ(box->Value(), "200");
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(Scroll().Value(), inRange);
        // The box must hold the focus before it can lose it, and the loss is what corrects the
        // text.
        Text().setFocus();
        Leave();
        EXPECT_EQ(box->Value(), QString::number(inRange));
    }
}

// A new value for each member, unlike a new instance's.
struct MemberWrite
{
    // Spelled as the property is declared, because QMetaObject::indexOfProperty is case sensitive.
    const char *name;
    QVariant value;
};

// The values must differ from those of a new box, or the first write would be no change and the
// test of the notify signals would find none. The colours are unsigned because 0x8000000F does not
// fit an int.
QList<MemberWrite> NewValueOfEachMember()
{
    return {{"BackColor", 0xFF8000u},
            {"ForeColor", 0x8000000Fu},
            {"Enabled", true},
            {"Font", QFont(QStringLiteral("Serif"), 14)},
            {"BackStyle", 1},
            {"BorderStyle", 1},
            {"Min", -10},
            {"Max", 10},
            {"Value", QStringLiteral("3")}};
}

TEST_F(NumberBoxTest, EveryMemberWriteNotifiesItsName)
{
    QList<MemberWrite> cases = NewValueOfEachMember();
    cases.append({"Value", QStringLiteral("3")}); // the same value again is still a write
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        QSignalSpy changed(box, &HostedControl::propertyChanged);
        CallByName(*box, name, CallType::Let, {c.value});
        // Stops the test when there is no signal, as front() on an empty list is undefined.
        ASSERT_EQ(changed.count(), 1) << c.name;
        EXPECT_EQ(changed.front().front().toString(), name);
        const QVariant read = CallByName(*box, name, CallType::Get);
        // Compared as text because the type read may differ from the type written: Min is given as
        // an int and read as a qint16. Fonts are compared as they are.
        EXPECT_EQ(read.metaType() == QMetaType::fromType<QFont>() ? read : read.toString(),
                  c.value.metaType() == QMetaType::fromType<QFont>() ? c.value : c.value.toString())
            << c.name;
    }
}

// Two signals with different rules: the property's own notify signal fires when the value changes,
// while propertyChanged fires on each write. Two equal writes thus give one of the first and two
// of the second.
TEST_F(NumberBoxTest, EachPropertyNotifiesANewValueOnce)
{
    const QMetaObject &meta = *box->metaObject();
    for (const auto &c : NewValueOfEachMember()) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(c.name));
        ASSERT_TRUE(property.hasNotifySignal()) << c.name;
        QSignalSpy notified(box, property.notifySignal());
        QSignalSpy marked(box, &HostedControl::propertyChanged);
        for (int write = 0; write < 2; ++write) // the second write gives the value it holds
            CallByName(*box, QLatin1String(c.name), CallType::Let, {c.value});
        ASSERT_EQ(notified.count(), 1) << c.name;
        EXPECT_EQ(notified.front().front(), property.read(box)) << c.name;
        EXPECT_EQ(marked.count(), 2) << c.name; // the container hears of every write
    }
}

TEST_F(NumberBoxTest, ValueNotifiesTheNumbersTheUserMakes)
{
    box->setMin(0);
    box->setMax(255);
    QSignalSpy notified(box, &KorvaleNumberBox::ValueChanged);
    Type("42");
    QTest::keyClick(&Text(), Qt::Key_A); // taken back at once: the number stays 42
    // Becomes 42, the number already held, so it adds nothing to the list.
    box->setValue(QStringLiteral("042"));
    ClickArrow(true);
    QStringList values;
    for (const QList<QVariant> &signal : notified)
        values.append(signal.front().toString());
    EXPECT_EQ(values, QStringList({"4", "42", "43"}));
}

// QWidget has an enabled property of its own. A call by name in any of these spellings must reach
// the box's flag instead, or the widget would be disabled and isEnabled() would turn false.
TEST_F(NumberBoxTest, EnabledInAnyCaseIsTheFieldAndChangesNothingOnScreen)
{
    for (const char *name : {"Enabled", "enabled", "ENABLED"}) {
        box->setEnabledFlag(true);
        EXPECT_EQ(CallByName(*box, QLatin1String(name), CallType::Get), true) << name;
        CallByName(*box, QLatin1String(name), CallType::Let, {false});
        EXPECT_FALSE(box->Enabled()) << name;
        EXPECT_TRUE(box->isEnabled()) << name;
    }
}

TEST_F(NumberBoxTest, ALongTextIsReadWhole)
{
    // The number stands at the end of a text longer than a text box holds by default.
    box->setValue(QString(39999, u'0') + u'5');
    // The text has 40000 characters and QLineEdit's default limit is 32767. Cut there, nothing but
    // zeros would be left and the box would show 0.
    EXPECT_EQ(box->Value(), "5");
}

// A call by name reports an overflow as an error, where setValue quietly keeps the old number. The
// last row shows that letters after the number do not hide the overflow.
TEST_F(NumberBoxTest, CallsByNameCheckTheirArguments)
{
    box->setValue(QStringLiteral("7"));
    QSignalSpy changed(box, &HostedControl::propertyChanged);
    // Beyond 16 bits, and beyond a double in a text: both overflows, and nothing changes.
    for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"min", 70000},
             {"Value", QStringLiteral("1e999")},
             {"value", QStringLiteral("-1E999abc")},
         }) {
        try {
            CallByName(*box, QString::fromLatin1(name), CallType::Let, {value});
            ADD_FAILURE() << "no error: " << name;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow) << name;
        }
    }
    EXPECT_EQ(box->Min(), 100);
    EXPECT_EQ(box->Value(), "7");
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(CallByName(*box, QStringLiteral("Min"), CallType::Get).metaType(),
              QMetaType::fromType<qint16>());
    // Passes by returning: an exception would fail the test.
    CallByName(*box, QStringLiteral("Refresh"), CallType::Method);
}

// Forms and Qt Designer write the 16-bit properties as int, with no error channel.
TEST_F(NumberBoxTest, APropertyWriteBeyondSixteenBitsIsRefusedWithAWarning)
{
    // The warning quotes the object name, so it has to be set before the writes.
    box->setObjectName(QStringLiteral("nbBots"));
    Warnings warnings;
    for (const char *name : {"Min", "Max", "BackStyle", "BorderStyle"}) {
        for (const int number : {32768, -32769}) {
            const QVariant before = box->property(name);
            QSignalSpy marked(box, &HostedControl::propertyChanged);
            box->setProperty(name, number);
            EXPECT_EQ(box->property(name), before) << name << " " << number;
            EXPECT_EQ(marked.count(), 0) << name << " " << number;
        }
    }
    // Four properties with two numbers each. The first is Min with 32768, one above the largest
    // 16-bit value.
    ASSERT_EQ(warnings.Texts().size(), 8);
    EXPECT_EQ(warnings.Texts().front(),
              "KorvaleNumberBox \"nbBots\": Min 32768 refused, outside -32768 to 32767");

    // The ends of the range are taken.
    box->setProperty("Min", -32768);
    box->setProperty("Max", 32767);
    EXPECT_EQ(box->Min(), -32768);
    EXPECT_EQ(box->Max(), 32767);
}

// The name is given in lower case, so the lookup must ignore case. The caller owns the control it
// gets.
TEST(NumberBoxHostingTest, IsCreatedByName)
{
    std::unique_ptr<HostedControl> control(
        CreateControl(QStringLiteral("korvaleaddin.korvalenumberbox")));
    EXPECT_NE(qobject_cast<KorvaleNumberBox *>(control.get()), nullptr);
}

// A value equal to its saved default is left out of the bag. The saved default of Min differs from
// the 100 that InitProperties leaves, so a box nobody has changed still stores that one entry.
TEST(NumberBoxPropertiesTest, ANewBoxStoresOnlyItsMin)
{
    KorvaleNumberBox box;
    box.InitProperties();
    PropertyBag bag;
    box.WriteProperties(bag);
    // The designed scroll bar gives Min 100, which is not the saved default 32767.
    EXPECT_EQ(bag.Names(), QStringList{QStringLiteral("Min")});

    // Writing to the same bag again must also remove the entry stored before, not merely skip it.
    box.setMin(32767);
    box.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList());
}

// ReadProperties fills a missing entry from the saved defaults, not from the design: Min is 32767
// here, against 100 after InitProperties.
TEST(NumberBoxPropertiesTest, ABagWithoutRangeGivesTheSavedDefaults)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("value"), QStringLiteral("abc"));
    KorvaleNumberBox box;
    box.ReadProperties(bag);
    EXPECT_EQ(box.Min(), 32767);
    EXPECT_EQ(box.Max(), 0);
    EXPECT_EQ(box.Value(), "0");
    EXPECT_EQ(box.Font(), QApplication::font());
}

// None of the values set here equals its saved default, so all nine names reach the bag. Going
// through a byte array tests the stored form as well as the bag in memory.
TEST(NumberBoxPropertiesTest, WrittenPropertiesReadBackInANewBox)
{
    KorvaleNumberBox box;
    box.InitProperties();
    box.setBackColor(0x00FF00);
    box.setForeColor(0x8000000F);
    box.setEnabledFlag(true);
    box.setFontObject(QFont(QStringLiteral("Serif"), 14));
    box.setBackStyle(1);
    box.setBorderStyle(1);
    box.setMin(-5);
    box.setMax(255);
    box.setValue(QStringLiteral("42"));
    PropertyBag bag;
    box.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), (QStringList{"BackColor", "ForeColor", "Enabled", "Font", "BackStyle",
                                        "BorderStyle", "Min", "Max", "Value"}));

    KorvaleNumberBox again;
    again.ReadProperties(PropertyBag::FromByteArray(bag.ToByteArray()));
    EXPECT_EQ(again.BackColor(), 0x00FF00u);
    EXPECT_EQ(again.ForeColor(), 0x8000000Fu);
    EXPECT_TRUE(again.Enabled());
    EXPECT_EQ(again.Font(), box.Font());
    EXPECT_EQ(again.BackStyle(), 1);
    EXPECT_EQ(again.BorderStyle(), 1);
    EXPECT_EQ(again.Min(), -5);
    EXPECT_EQ(again.Max(), 255);
    EXPECT_EQ(again.Value(), "42");
    // The position has no entry of its own in the bag; it follows from Value and the range.
    EXPECT_EQ(again.findChild<VScrollBar *>()->Value(), 42);
}

// Reading is all or nothing. The bag also holds a good Value of 7, yet after the error the box
// still shows the 0 and the Min of 100 from InitProperties, so no entry may be applied before the
// bad one is found. The same 1e999 that is an Overflow in a call by name is an
// InvalidPropertyValue here.
TEST(NumberBoxPropertiesTest, ASavedValueThatDoesNotFitIsRefusedAndChangesNothing)
{
    const struct
    {
        const char *name;
        QVariant value;
    } cases[] = {
        {"Min", QStringLiteral("abc")},
        {"Max", 70000},
        {"Min", 1e300},
        {"BackColor", -1},
        {"BackStyle", QFont()},
        {"Enabled", QStringLiteral("x")},
        {"Font", QStringLiteral("Arial")},
        {"Value", QStringLiteral("1e999")},
    };
    for (const auto &c : cases) {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Value"), QStringLiteral("7"));
        bag.WriteProperty(QString::fromLatin1(c.name), c.value);
        KorvaleNumberBox box;
        box.InitProperties();
        try {
            box.ReadProperties(bag);
            ADD_FAILURE() << c.name << " read without error";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::InvalidPropertyValue) << c.name;
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.name))) << c.name;
        }
        EXPECT_EQ(box.Value(), "0") << c.name;
        EXPECT_EQ(box.Min(), 100) << c.name;
    }
}

// A saved value of another type is converted when it can be read as the member's type: the text 10
// becomes a number, 1 becomes true and the number 15 becomes text.
TEST(NumberBoxPropertiesTest, SavedNumbersOfOtherTypesAreTaken)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Min"), QStringLiteral("10"));
    bag.WriteProperty(QStringLiteral("Max"), 20.5); // halves to even
    bag.WriteProperty(QStringLiteral("Enabled"), 1);
    bag.WriteProperty(QStringLiteral("Value"), 15);
    KorvaleNumberBox box;
    box.ReadProperties(bag);
    EXPECT_EQ(box.Min(), 10);
    EXPECT_EQ(box.Max(), 20);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.Value(), "15");
}

} // namespace
} // namespace KorvaleAddin
