#pragma once

#include <QCoreApplication>
#include <QSize>

class QGroupBox;
class QLabel;
class QWidget;

namespace KorvaleAddin {

class CheckBox;
class ComboBox;
class CommandButton;
class KorvaleNumberBox;
class ListBox;
class Slider;

/// The controls of the mod-options page, laid out in twips on a fixed surface. The
/// option values live in these controls; the page's members read them directly.
class OptionsPanel
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleAddin::OptionsPanel)

public:
    explicit OptionsPanel(QWidget &surface);

    /// The surface in pixels; the page does not rearrange when it is resized.
    QSize surfaceSize() const;

    ComboBox *cboModDir;
    CheckBox *chkUseMod;
    QGroupBox *fraBar;
    QGroupBox *Frame2;
    Slider *slBotSkill;
    QLabel *Label3;
    QLabel *Label4;
    CheckBox *chkAutoSkill;
    CheckBox *chkLastManStanding;
    CheckBox *chkArena;
    CheckBox *chkRandomBots;
    QLabel *lblBotNum;
    KorvaleNumberBox *nbBotNum;
    QGroupBox *Frame1;
    ListBox *lstBots;
    CommandButton *cmdAddBot;
    CommandButton *cmdRemoveBot;
    CommandButton *cmdEditBot;

private:
    void ShowSkillTip(int skill);

    QWidget &m_surface;
};

} // namespace KorvaleAddin
