/*
 * Builds the controls of the mod-options page from one table and moves their values in and out as
 * a BotOptions. The constructor creates the controls, sets the tab order, gives the slider and the
 * number box their limits, shows the default options, and only then connects the skill tip.
 * Afterwards the controls themselves hold the options: Options reads them afresh on each call, and
 * Show writes them back. Both must cover the same members.
 */
#include "OptionsPanel.h"

#include "BotOptions.h"
#include "hosting/FormLayout.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/CommandButton.h"
#include "widgets/ListBox.h"
#include "widgets/Slider.h"

#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/PageOptions.h>

#include <QGroupBox>
#include <QLabel>

namespace KorvaleAddin {

namespace {

// In twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so 6060 by 4830 makes 404 by 322
// pixels.
constexpr int kSurfaceWidth = 6060;
constexpr int kSurfaceHeight = 4830;

// The patterns are translated in OptionsPanel's context, as a free function has no tr of its own.
QString SkillTip(int skill)
{
    return LevelTip(skill, OptionsPanel::tr("Easy : %1"), OptionsPanel::tr("Medium : %1"),
                    OptionsPanel::tr("Hard : %1"));
}

} // namespace

// In the table a frame's row comes before the rows placed in it, and those rows give positions
// relative to the frame: slBotSkill at 120, 240 in Frame2 at 120, 720 lands at 240, 960 on the
// surface. Texts are only marked with QT_TR_NOOP there, and the tr passed to BuildForm translates
// them.
OptionsPanel::OptionsPanel(QWidget &surface) : m_surface(surface)
{
    // The names are the ones hosts and tests find the controls by, the plain Frame2 and
    // Label3 among them: keep them as they are.
    // clang-format off
    BuildForm(surface, &OptionsPanel::tr, {
        // kind and member        name                  frame     left, top, width, height
        //     caption, tip, label
        {Make(cboModDir),         "cboModDir",          nullptr,  {120, 120, 1455, 315},
            nullptr, nullptr, nullptr},
        {Make(chkUseMod),         "chkUseMod",          nullptr,  {1680, 120, 4335, 255},
            QT_TR_NOOP("When this mod is selected use these additonal options"), nullptr, nullptr},
        {Make(fraBar),            "fraBar",             nullptr,  {120, 480, 5895, 135},
            nullptr, nullptr, nullptr},
        {Make(Frame2),            "Frame2",             nullptr,  {120, 720, 2055, 1455},
            QT_TR_NOOP("Bot Skill"), nullptr, nullptr},
        {Make(slBotSkill),        "slBotSkill",         "Frame2", {120, 240, 1815, 495},
            nullptr, QT_TR_NOOP("Select the skill of the bots"), "Frame2"},
        {Make(Label3),            "Label3",             "Frame2", {120, 720, 345, 195},
            QT_TR_NOOP("Easy"), nullptr, nullptr},
        {Make(Label4),            "Label4",             "Frame2", {1440, 720, 345, 195},
            QT_TR_NOOP("Hard"), nullptr, nullptr},
        {Make(chkAutoSkill),      "chkAutoSkill",       "Frame2", {120, 1080, 1455, 195},
            QT_TR_NOOP("Auto Skill Adjust"),
            QT_TR_NOOP("Tell the bots to adjust their skill according to how well your "
                       "playing"), nullptr},
        {Make(chkLastManStanding), "chkLastManStanding", nullptr, {2280, 720, 2295, 255},
            QT_TR_NOOP("Last Man Standing"), nullptr, nullptr},
        {Make(chkArena),          "chkArena",           nullptr,  {2280, 1080, 1215, 255},
            QT_TR_NOOP("Arena Mode"),
            QT_TR_NOOP("Make bots attack ONLY humans, them against you. (This also sets bot "
                       "auto skill)"), nullptr},
        {Make(chkRandomBots),     "chkRandomBots",      nullptr,  {2280, 1440, 1815, 195},
            QT_TR_NOOP("Randomise Bots"),
            QT_TR_NOOP("Spawn random bots, so the same ones dont spawn all the time."), nullptr},
        {Make(lblBotNum),         "lblBotNum",          nullptr,  {2280, 1800, 1095, 195},
            QT_TR_NOOP("Number of Bots"), nullptr, nullptr},
        // The number box is placed by name, as a container places it.
        {MakeByName(nbBotNum, "KorvaleAddin.KorvaleNumberBox"),
                                  "nbBotNum",           nullptr,  {3480, 1800, 735, 375},
            nullptr, QT_TR_NOOP("Select the number of bots to spawn"), "lblBotNum"},
        {Make(Frame1),            "Frame1",             nullptr,  {120, 2280, 5775, 2415},
            QT_TR_NOOP("Bots"), nullptr, nullptr},
        {Make(lstBots),           "lstBots",            "Frame1", {120, 240, 4575, 2010},
            nullptr, nullptr, "Frame1"},
        {Make(cmdAddBot),         "cmdAddBot",          "Frame1", {4800, 240, 855, 375},
            QT_TR_NOOP("&Add"), nullptr, nullptr},
        {Make(cmdRemoveBot),      "cmdRemoveBot",       "Frame1", {4800, 720, 855, 375},
            QT_TR_NOOP("&Remove"), nullptr, nullptr},
        {Make(cmdEditBot),        "cmdEditBot",         "Frame1", {4800, 1200, 855, 375},
            QT_TR_NOOP("&Edit"), nullptr, nullptr},
    });
    // clang-format on
    SetTabOrder({chkUseMod, fraBar, cboModDir, lblBotNum, nbBotNum, Frame1, lstBots, cmdAddBot,
                 cmdRemoveBot, cmdEditBot, Frame2, slBotSkill, Label4, Label3, chkAutoSkill,
                 chkArena, chkRandomBots, chkLastManStanding});
    // The mod box has no label, and its text is the mod, not what the box is for; Windows
    // announces a box by its own name alone.
    cboModDir->setAccessibleName(tr("Mod folder"));

    // The range has to be in place before Show puts the default skill in.
    slBotSkill->setRange(PageOptions::kLowestSkill, PageOptions::kHighestSkill);
    slBotSkill->setPageStep(2);
    // The number box takes its design values as saved properties, as a container hands them.
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPointSizeF(8.25); // QFont's constructor takes whole points only
    PropertyBag design;
    design.WriteProperty(QStringLiteral("Font"), designFont);
    design.WriteProperty(QStringLiteral("Min"), PageOptions::kFewestBots);
    design.WriteProperty(QStringLiteral("Max"), PageOptions::kMostBots);
    // Read before Show, so that the default number of bots goes in last, over whatever value the
    // box has after reading its properties.
    nbBotNum->ReadProperties(design);
    Show(BotOptions());

    // The surface is the connection's context, but the lambda uses this, so the panel must stay at
    // its address for as long as the slider can signal.
    QObject::connect(slBotSkill, &Slider::valueChanged, &surface,
                     [this](int skill) { ShowSkillTip(skill); });
    // valueChanged reports later changes only, so the tip for the starting skill is set by hand.
    ShowSkillTip(slBotSkill->Value());
    surface.resize(surfaceSize());
}

QSize OptionsPanel::surfaceSize() const
{
    return TwipsRect(m_surface, 0, 0, kSurfaceWidth, kSurfaceHeight).size();
}

BotOptions OptionsPanel::Options() const
{
    // A member left out here would silently take its default. LoadData and SetOption in the page
    // read the options, change them and show them again, so they would then reset that option.
    return {.modDir = cboModDir->Text(),
            .useMod = chkUseMod->Value(),
            .botSkill = slBotSkill->Value(),
            .botNumber = nbBotNum->Value(),
            .autoSkill = chkAutoSkill->Value(),
            .arena = chkArena->Value(),
            .lastManStanding = chkLastManStanding->Value(),
            .randomBots = chkRandomBots->Value()};
}

// The controls are set one after another, so a throw leaves the earlier ones changed: when
// botSkill is out of range, cboModDir and chkUseMod already show the new values.
void OptionsPanel::Show(const BotOptions &options)
{
    cboModDir->SetText(options.modDir);
    chkUseMod->SetValue(options.useMod);
    slBotSkill->SetValue(options.botSkill);
    nbBotNum->setValue(options.botNumber);
    chkAutoSkill->SetValue(options.autoSkill);
    chkArena->SetValue(options.arena);
    chkLastManStanding->SetValue(options.lastManStanding);
    chkRandomBots->SetValue(options.randomBots);
}

void OptionsPanel::ShowSkillTip(int skill)
{
    // Replaces whatever tip the slider had, including the one from the constructor's table.
    slBotSkill->setToolTip(SkillTip(skill));
}

} // namespace KorvaleAddin
