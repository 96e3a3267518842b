/*
 * Checks the options panel as a user meets it on a fresh start: position, caption and tip of its
 * controls, the Tab order, the skill tip and a layout that stays fixed. Expected values are held
 * in tables keyed by object name, and sizes are in twips, converted through TwipsRect for the
 * add-in under test.
 */
#include "AddinFixture.h"

#include "hosting/Twips.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

using namespace KorvaleAddin;
using KorvaleAddin::Testing::AddinTest;

namespace {

// Buttons, labels and group boxes each keep their caption under a different property;
// QAbstractButton covers both check boxes and push buttons. Other controls, such as the list and
// the slider, give an empty string, matching the empty captions in the table.
QString Caption(const QWidget &control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(&control))
        return frame->title();
    return QString();
}

} // namespace

TEST_F(AddinTest, EveryControlSitsWhereTheLayoutPutsIt)
{
    // A width of 0 marks a label sized to its text: only its corner is fixed.
    const struct
    {
        const char *name;
        // Empty for a control placed directly on the add-in; otherwise the frame that the
        // coordinates are relative to.
        const char *parent;
        // In twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so a left of 120 is 8 pixels.
        int left, top, width, height;
        const char *caption;
        const char *tip;
    } controls[] = {
        {"cboModDir", "", 120, 120, 1455, 315, "", ""},
        {"chkUseMod", "", 1680, 120, 4335, 255,
         "When this mod is selected use these additonal options", ""},
        {"fraBar", "", 120, 480, 5895, 135, "", ""},
        {"Frame2", "", 120, 720, 2055, 1455, "Bot Skill", ""},
        {"slBotSkill", "Frame2", 120, 240, 1815, 495, "", "Easy : 1"},
        {"Label3", "Frame2", 120, 720, 0, 0, "Easy", ""},
        {"Label4", "Frame2", 1440, 720, 0, 0, "Hard", ""},
        {"chkAutoSkill", "Frame2", 120, 1080, 1455, 195, "Auto Skill Adjust",
         "Tell the bots to adjust their skill according to how well your playing"},
        {"chkLastManStanding", "", 2280, 720, 2295, 255, "Last Man Standing", ""},
        {"chkArena", "", 2280, 1080, 1215, 255, "Arena Mode",
         "Make bots attack ONLY humans, them against you. (This also sets bot auto skill)"},
        {"chkRandomBots", "", 2280, 1440, 1815, 195, "Randomise Bots",
         "Spawn random bots, so the same ones dont spawn all the time."},
        {"lblBotNum", "", 2280, 1800, 0, 0, "Number of Bots", ""},
        {"nbBotNum", "", 3480, 1800, 735, 375, "", "Select the number of bots to spawn"},
        {"Frame1", "", 120, 2280, 5775, 2415, "Bots", ""},
        {"lstBots", "Frame1", 120, 240, 4575, 2010, "", ""},
        {"cmdAddBot", "Frame1", 4800, 240, 855, 375, "&Add", ""},
        {"cmdRemoveBot", "Frame1", 4800, 720, 855, 375, "&Remove", ""},
        {"cmdEditBot", "Frame1", 4800, 1200, 855, 375, "&Edit", ""},
    };
    for (const auto &c : controls) {
        SCOPED_TRACE(c.name);
        const QWidget *control = child<QWidget>(c.name);
        // A missing control ends the test here, since everything below dereferences it.
        ASSERT_NE(control, nullptr);
        const QWidget *parent = control->parentWidget();
        // The add-in is compared by pointer and mapped to an empty name, so its own object name
        // does not matter.
        EXPECT_EQ(parent == addin.get() ? QString() : parent->objectName(),
                  QLatin1String(c.parent));
        const QRect expected = TwipsRect(*addin, c.left, c.top, c.width, c.height);
        if (c.width == 0)
            EXPECT_EQ(control->pos(), expected.topLeft());
        else
            EXPECT_EQ(control->geometry(), expected);
        EXPECT_EQ(Caption(*control), QLatin1String(c.caption));
        EXPECT_EQ(control->toolTip(), QLatin1String(c.tip));
    }
    EXPECT_EQ(addin->size(), TwipsRect(*addin, 0, 0, 6060, 4830).size());
}

TEST_F(AddinTest, TabOrderRunsThroughTheFocusableControls)
{
    // Differs from the table order above: the frames' controls come after nbBotNum, and slBotSkill
    // follows the bot buttons.
    const QStringList expected = {"chkUseMod",  "cboModDir",     "nbBotNum",
                                  "lstBots",    "cmdAddBot",     "cmdRemoveBot",
                                  "cmdEditBot", "slBotSkill",    "chkAutoSkill",
                                  "chkArena",   "chkRandomBots", "chkLastManStanding"};
    QStringList order;
    QWidget *control = child<QWidget>("chkUseMod");
    // The focus chain is a ring, so the step limit ends the walk if an expected control never
    // turns up.
    for (int step = 0; step < 100 && order.size() < expected.size(); step = step + 1) {
        QWidget *named = control;
        // Climbs to the nearest ancestor that is expected or sits directly on the add-in.
        // cmdAddBot stops at itself rather than at Frame1, and null results when the climb passes
        // the add-in.
        while (named && named->parentWidget() != addin.get() &&
               !expected.contains(named->objectName()))
            named = named->parentWidget(); // a number box's own text box stands for it
        // The focus policy is read from the widget in the chain, not from the ancestor standing
        // for it. The duplicate check keeps a box and its inner text box from counting twice.
        if (named && control->focusPolicy() & Qt::TabFocus &&
            !order.contains(named->objectName()))
            order.append(named->objectName());
        control = control->nextInFocusChain();
    }
    EXPECT_EQ(order, expected);
}

TEST_F(AddinTest, SkillTipDescribesTheSkill)
{
    auto *slider = child<QSlider>("slBotSkill");
    // The cases sit on both sides of each change of word: 2 and 3 for Easy to Medium, 7 and 8 for
    // Medium to Hard, plus the ends 0 and 10.
    const struct
    {
        int skill;
        const char *tip;
    } cases[] = {{0, "Easy : 0"},   {2, "Easy : 2"}, {3, "Medium : 3"}, {5, "Medium : 5"},
                 {7, "Medium : 7"}, {8, "Hard : 8"}, {10, "Hard : 10"}};
    for (const auto &c : cases) {
        // QSlider signals only real changes; the slider starts at 1, so even the first case, 0, is
        // one.
        slider->setValue(c.skill);
        EXPECT_EQ(slider->toolTip(), QLatin1String(c.tip));
    }
}

TEST_F(AddinTest, DoesNotRearrangeWhenResized)
{
    const QRect before = child<QWidget>("Frame1")->geometry();
    // Far smaller than the designed size, which is 404 by 322 pixels at 96 dpi, so a layout that
    // followed the window would have to move or shrink the frame.
    addin->resize(100, 100);
    EXPECT_EQ(child<QWidget>("Frame1")->geometry(), before);
}
