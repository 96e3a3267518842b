// The page and the Edit Bot dialog as assistive technology sees them through QAccessible,
// with the library as a host loads it (the catalogues are built into the shared library).
#include "addin/AddinFixture.h"
#include "support/Accessible.h"
#include "support/ModalAnswerer.h"

#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/Translations.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <gtest/gtest.h>

namespace KorvaleAddin::Testing {

namespace {

// One row for ExpectNames: the object name to search for, then the name and description that must
// be announced, both in UTF-8.
struct Expected
{
    const char *control;
    const char *name;
    const char *description; // nullptr: the control has no tip
};

// Looks up each control by object name, at any depth below window, and compares its announced name
// and description. A control that is not found ends the helper, leaving later rows unchecked, but
// the calling test goes on, as a fatal assertion only leaves the function it stands in.
void ExpectNames(QWidget &window, std::initializer_list<Expected> expected)
{
    for (const Expected &e : expected) {
        auto *control = window.findChild<QWidget *>(QLatin1String(e.control));
        ASSERT_NE(control, nullptr) << e.control;
        QAccessibleInterface &accessible = AccessibleOf(*control);
        EXPECT_EQ(AnnouncedName(accessible), QString::fromUtf8(e.name)) << e.control;
        // A null description is a check too: the control must then report an empty text.
        EXPECT_EQ(accessible.text(QAccessible::Description),
                  e.description ? QString::fromUtf8(e.description) : QString())
            << e.control;
    }
}

class AccessibilityTest : public AddinTest
{
protected:
    void TearDown() override
    {
        // A language installed by one test, such as German in NamesFollowTheLanguage, must not
        // carry over to the next, whose expected texts are English.
        installTranslations(QLocale::c());
        AddinTest::TearDown();
    }

    // Opens the Edit Bot dialog from the page, runs look on it and cancels it.
    void InDialog(const std::function<void(QWidget &dialog)> &look)
    {
        // Set up before the click that opens the dialog, since a modal dialog holds up the code
        // that opened it. Cancel is clicked after look has run, so that the dialog closes and the
        // test can go on.
        ModalAnswerer answer([&](QWidget &dialog) {
            look(dialog);
            dialog.findChild<QAbstractButton *>(QStringLiteral("cmdCancel"))->click();
        });
        child<QAbstractButton>("cmdAddBot")->click();
        // Without this check a dialog that did not open would let the test pass with none of
        // look's expectations run.
        EXPECT_TRUE(answer.Answered());
    }

    // Gives the value as text, which is the tip where the slider has one; the number itself is
    // read through the value interface.
    QString SliderValueText(const char *slider) const
    {
        return AccessibleOf(*child<QSlider>(slider)).text(QAccessible::Value);
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfThePageHasANameAndItsTipAsDescription)
{
    ExpectEveryFocusStopNamed(*addin);
    ExpectNames(*addin,
                {
                    {"chkUseMod", "When this mod is selected use these additonal options", nullptr},
                    {"nbBotNum", "Number of Bots", "Select the number of bots to spawn"},
                    {"lstBots", "Bots", nullptr},
                    {"cmdAddBot", "Add", nullptr},
                    {"slBotSkill", "Bot Skill", "Easy : 1"},
                    {"chkArena", "Arena Mode",
                     "Make bots attack ONLY humans, them against you. (This also sets "
                     "bot auto skill)"},
                });

    // A box's name follows its label's text.
    child<QLabel>("lblBotNum")->setText(QStringLiteral("Bots to spawn"));
    // The label changes after the page was built, so a name copied once at construction would fail
    // here.
    EXPECT_EQ(AccessibleOf(*child<QWidget>("nbBotNum")).text(QAccessible::Name),
              QStringLiteral("Bots to spawn"));
}

TEST_F(AccessibilityTest, EveryControlOfTheDialogHasANameAndItsTipAsDescription)
{
    InDialog([](QWidget &dialog) {
        ExpectEveryFocusStopNamed(dialog);
        // The check box and the slider share the name Accuracy, so both are looked up by object
        // name. The slider has no tip while its value is untouched;
        // SlidersReadTheirValueAsTheirTip covers the tip it has after a move.
        ExpectNames(dialog, {
                                {"txtName", "Name", nullptr},
                                {"cboModel", "Model", nullptr},
                                {"cboSkin", "Skin", nullptr},
                                {"chkAccuracy", "Accuracy", "Un-check this to use Bot Skill value"},
                                {"slAccuracy", "Accuracy", nullptr},
                                {"cmdOK", "OK", nullptr},
                            });
    });
}

// Reads one box as a value, as text and through its actions. The steps build on each other: the
// box starts at 4, and each action moves on from where the last one left it.
TEST_F(AccessibilityTest, TheNumberBoxIsOneSpinBoxWithItsRangeAndArrows)
{
    auto *box = child<KorvaleNumberBox>("nbBotNum");
    QAccessibleInterface &spin = AccessibleOf(*box);
    EXPECT_EQ(spin.role(), QAccessible::SpinBox);
    EXPECT_EQ(spin.childCount(), 0); // its text box and arrows are parts of it
    EXPECT_TRUE(spin.state().focusable);

    QAccessibleValueInterface *value = spin.valueInterface();
    // Fatal, because the lines below go through the pointer; the text and action interfaces are
    // checked in the same way.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 255);
    EXPECT_EQ(value->currentValue().toInt(), 4);
    EXPECT_EQ(spin.text(QAccessible::Value), QStringLiteral("4"));
    ASSERT_NE(spin.textInterface(), nullptr);
    // The character count serves as the end offset, so the whole text is compared.
    EXPECT_EQ(spin.textInterface()->text(0, spin.textInterface()->characterCount()),
              QStringLiteral("4"));

    QAccessibleActionInterface *actions = spin.actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    // One step up from 4 gives 5, and two steps down then give 3. The box's own Value is compared
    // as well, so an action that changed only the accessible side would fail.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(box->Value(), QStringLiteral("5"));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(box->Value(), QStringLiteral("3"));
    EXPECT_EQ(value->currentValue().toInt(), 3);

    // A value set by assistive technology is kept in the range, as a typed one is.
    const struct
    {
        // Passed on as a floating-point number, while the box must show whole digits. In the range
        // 0 to 255, 7 is kept, 300 ends at 255 and -5 at 0.
        double set;
        const char *shown;
    } cases[] = {{7, "7"}, {300, "255"}, {-5, "0"}};
    for (const auto &c : cases) {
        value->setCurrentValue(c.set);
        EXPECT_EQ(box->Value(), QLatin1String(c.shown)) << c.set;
    }
}

TEST_F(AccessibilityTest, SlidersReadTheirValueAsTheirTip)
{
    auto *skill = child<QSlider>("slBotSkill");
    EXPECT_EQ(SliderValueText("slBotSkill"), QStringLiteral("Easy : 1"));
    // The tip has to be renewed with the value, or the slider would still read "Easy : 1" at 8.
    skill->setValue(8);
    EXPECT_EQ(SliderValueText("slBotSkill"), QStringLiteral("Hard : 8"));
    // The wording replaces only the value's text: the value interface still gives the plain
    // number.
    EXPECT_EQ(AccessibleOf(*skill).valueInterface()->currentValue().toInt(), 8);

    InDialog([](QWidget &dialog) {
        auto *accuracy = dialog.findChild<QSlider *>(QStringLiteral("slAccuracy"));
        // The slider has no tip when the dialog opens, so the text expected below comes from this
        // move.
        accuracy->setValue(9);
        EXPECT_EQ(AccessibleOf(*accuracy).text(QAccessible::Value), QStringLiteral("High : 9"));
    });
}

TEST_F(AccessibilityTest, ARosterEntryReadsAsItsFieldsWhileTheListShowsItsRecord)
{
    QString bot = QStringLiteral("Bot0\tpl_jc.def\tjc_base\t5");
    addin->AddBot(bot);
    auto *list = child<QListWidget>("lstBots");
    QAccessibleInterface *entry = AccessibleOf(*list).child(0);
    ASSERT_NE(entry, nullptr);
    // Each of the three tabs is read as a comma and a space, which gives four fields.
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Bot0, pl_jc.def, jc_base, 5"));
    // The entry's own text must keep its tabs, so the replacement may not be written back to the
    // item.
    EXPECT_EQ(list->item(0)->text(), bot);
}

TEST_F(AccessibilityTest, NamesFollowTheLanguage)
{
    // Fatal, as without the German texts every comparison below would fail for the same reason.
    ASSERT_TRUE(installTranslations(QLocale(QLocale::German)));
    // A page made after the switch takes its texts in German from the start. It is constructed
    // while the old page still exists, and the assignment then destroys the old one.
    addin = std::make_unique<TaLmIrE>();
    ExpectNames(*addin, {
                            {"nbBotNum", "Bot-Anzahl", "Anzahl der Bots auswählen, die erscheinen"},
                            {"slBotSkill", "Bot-Stärke", "Leicht: 1"},
                            {"cmdAddBot", "Neu", nullptr},
                        });
    // The value is read from the translated tip, so it must match the description expected above,
    // down to the spacing around the colon.
    EXPECT_EQ(SliderValueText("slBotSkill"), QStringLiteral("Leicht: 1"));
    InDialog([](QWidget &dialog) {
        // "Name" is the same word in both languages; the other two rows are the ones that show the
        // dialog is in German.
        ExpectNames(dialog, {
                                {"txtName", "Name", nullptr},
                                {"cboModel", "Modell", nullptr},
                                {"slAccuracy", "Präzision", nullptr},
                            });
    });
}

} // namespace KorvaleAddin::Testing
