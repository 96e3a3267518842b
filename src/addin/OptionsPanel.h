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
struct BotOptions;

/// The controls of the mod-options page, laid out in twips on a fixed surface. The options
/// live in these controls, which the user changes; Options and Show take them out and put
/// them in as one value.
class OptionsPanel
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleAddin::OptionsPanel)

public:
    /// Lays out the controls showing the default options.
    explicit OptionsPanel(QWidget &surface);

    /// The surface in pixels; the page does not rearrange when it is resized.
    QSize surfaceSize() const;

    /// The options that the controls show.
    BotOptions Options() const;
    /// Has the controls show options. Throws Error (InvalidPropertyValue) for a check state or
    /// skill out of its range.
    void Show(const BotOptions &options);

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
