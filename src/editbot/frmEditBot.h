#pragma once

#include <QDialog>
#include <array>

class QLabel;

namespace KorvaleAddin {

class CheckBox;
class ComboBox;
class CommandButton;
class Slider;
class TextBox;

/**
 * The modal "Edit Bot" dialog: edits the one bot record in Globals::EditBotLine.
 *
 * When shown it fills its fields from the buffer. OK checks that name, model and skin
 * are given and writes the record back (blanks removed, after asking); Cancel, Escape
 * or any other close sets Globals::EditCancelled and leaves the buffer alone. Make one
 * for each showing, as its controls start from their design values. It shows its owner's
 * font, so that it looks like the page that opens it. The dialog and its controls keep
 * their established names (form prefix, Label1, Label2(0)...): hosts and tests find the
 * controls by them.
 * @code
 * Globals::EditBotLine = "Bot0\tpl_blade.def\tstreet_blade";
 * Globals::EditCancelled = false;
 * frmEditBot dialog(panel);
 * ShowModal(dialog);
 * if (!Globals::EditCancelled)
 *     lstBots->AddItem(Globals::EditBotLine);
 * @endcode
 */
class frmEditBot : public QDialog
{
    Q_OBJECT

public:
    explicit frmEditBot(QWidget *owner = nullptr);

    /// Every close but OK is a cancel, so the caller never takes an unconfirmed record.
    void reject() override;

    QLabel *Label1;
    TextBox *txtName;
    std::array<QLabel *, 2> Label2;
    ComboBox *cboModel;
    ComboBox *cboSkin;
    CheckBox *chkAccuracy;
    Slider *slAccuracy;
    CommandButton *cmdOK;
    CommandButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void GetBotSettings();
    void AddComboItems();
    void SetSkins();
    bool OKBotSettings();
    void PutBotSettings();

    void cmdOK_Click();
    void slAccuracy_Change();
};

} // namespace KorvaleAddin
