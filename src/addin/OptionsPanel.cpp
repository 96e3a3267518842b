#include "OptionsPanel.h"

#include "common/Numbers.h"
#include "hosting/CheckBox.h"
#include "hosting/ComboBox.h"
#include "hosting/CommandButton.h"
#include "hosting/FormLayout.h"
#include "hosting/ListBox.h"
#include "hosting/Slider.h"

#include <KorvaleAddin/KorvaleNumberBox.h>

#include <QGroupBox>
#include <QLabel>

namespace KorvaleAddin {

namespace {

constexpr int kSurfaceWidth = 6060;
constexpr int kSurfaceHeight = 4830;

QString SkillTip(int skill)
{
    const char *level = skill < 3 ? "Easy : " : skill > 7 ? "Hard : " : "Medium : ";
    return QLatin1String(level) + Numbers::PlainDecimal(skill);
}

} // namespace

OptionsPanel::OptionsPanel(QWidget &surface) : m_surface(surface)
{
    QWidget *page = &surface;
    cboModDir = PlaceInTwips(new ComboBox(page), "cboModDir", 120, 120, 1455, 315);
    cboModDir->SetText(QStringLiteral("Talmire"));
    chkUseMod = PlaceInTwips(
        new CheckBox(QStringLiteral("When this mod is selected use these additonal options"), page),
        "chkUseMod", 1680, 120, 4335, 255);
    chkUseMod->SetValue(1);
    fraBar = PlaceInTwips(new QGroupBox(page), "fraBar", 120, 480, 5895, 135);

    Frame2 = PlaceInTwips(new QGroupBox(QStringLiteral("Bot Skill"), page), "Frame2", 120, 720,
                          2055, 1455);
    slBotSkill = PlaceInTwips(new Slider(Frame2), "slBotSkill", 120, 240, 1815, 495);
    slBotSkill->setPageStep(2);
    slBotSkill->SetValue(1);
    Label3 = LabelInTwips(Frame2, "Label3", QStringLiteral("Easy"), 120, 720);
    Label4 = LabelInTwips(Frame2, "Label4", QStringLiteral("Hard"), 1440, 720);
    chkAutoSkill = PlaceInTwips(new CheckBox(QStringLiteral("Auto Skill Adjust"), Frame2),
                                "chkAutoSkill", 120, 1080, 1455, 195);
    chkAutoSkill->setToolTip(
        QStringLiteral("Tell the bots to adjust their skill according to how well your playing"));

    chkLastManStanding = PlaceInTwips(new CheckBox(QStringLiteral("Last Man Standing"), page),
                                      "chkLastManStanding", 2280, 720, 2295, 255);
    chkArena = PlaceInTwips(new CheckBox(QStringLiteral("Arena Mode"), page), "chkArena", 2280,
                            1080, 1215, 255);
    chkArena->setToolTip(QStringLiteral(
        "Make bots attack ONLY humans, them against you. (This also sets bot auto skill)"));
    chkRandomBots = PlaceInTwips(new CheckBox(QStringLiteral("Randomise Bots"), page),
                                 "chkRandomBots", 2280, 1440, 1815, 195);
    chkRandomBots->setToolTip(
        QStringLiteral("Spawn random bots, so the same ones dont spawn all the time."));
    lblBotNum = LabelInTwips(page, "lblBotNum", QStringLiteral("Number of Bots"), 2280, 1800);

    // The number box is placed by name, as a container places it, with its saved range.
    nbBotNum = static_cast<KorvaleNumberBox *>(
        CreateControl(QStringLiteral("KorvaleAddin.KorvaleNumberBox"), page));
    PlaceInTwips(nbBotNum, "nbBotNum", 3480, 1800, 735, 375);
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPointSizeF(8.25); // QFont's constructor takes whole points only
    PropertyBag design;
    design.WriteProperty(QStringLiteral("Font"), designFont);
    design.WriteProperty(QStringLiteral("Min"), 0);
    design.WriteProperty(QStringLiteral("Max"), 255);
    design.WriteProperty(QStringLiteral("Value"), QStringLiteral("4"));
    nbBotNum->ReadProperties(design);
    nbBotNum->setToolTip(QStringLiteral("Select the number of bots to spawn"));

    Frame1 =
        PlaceInTwips(new QGroupBox(QStringLiteral("Bots"), page), "Frame1", 120, 2280, 5775, 2415);
    lstBots = PlaceInTwips(new ListBox(Frame1), "lstBots", 120, 240, 4575, 2010);
    cmdAddBot = PlaceInTwips(new CommandButton(QStringLiteral("&Add"), Frame1), "cmdAddBot", 4800,
                             240, 855, 375);
    cmdRemoveBot = PlaceInTwips(new CommandButton(QStringLiteral("&Remove"), Frame1),
                                "cmdRemoveBot", 4800, 720, 855, 375);
    cmdEditBot = PlaceInTwips(new CommandButton(QStringLiteral("&Edit"), Frame1), "cmdEditBot",
                              4800, 1200, 855, 375);

    SetTabOrder({chkUseMod, fraBar, cboModDir, lblBotNum, nbBotNum, Frame1, lstBots, cmdAddBot,
                 cmdRemoveBot, cmdEditBot, Frame2, slBotSkill, Label4, Label3, chkAutoSkill,
                 chkArena, chkRandomBots, chkLastManStanding});

    QObject::connect(slBotSkill, &Slider::valueChanged, page,
                     [this](int skill) { ShowSkillTip(skill); });
    ShowSkillTip(slBotSkill->Value());
    surface.resize(surfaceSize());
}

QSize OptionsPanel::surfaceSize() const
{
    return TwipsRect(m_surface, 0, 0, kSurfaceWidth, kSurfaceHeight).size();
}

void OptionsPanel::ShowSkillTip(int skill)
{
    slBotSkill->setToolTip(SkillTip(skill));
}

} // namespace KorvaleAddin
