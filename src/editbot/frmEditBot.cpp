/*
 * Lets the user edit one bot record, a line of name, model, skin and accuracy separated by tabs,
 * which comes in and goes out through Globals::EditBotLine. Showing the dialog loads the fields
 * first and fills the lists afterwards, because the skins on offer depend on the model just
 * loaded. OK checks the fields, writes the record, removes blanks if the user agrees, and only
 * then accepts. Every other way out passes through reject, which reports itself in
 * Globals::EditCancelled.
 */
#include "frmEditBot.h"

#include "common/Numbers.h"
#include "common/TextFile.h"
#include "common/TrimBlanks.h"
#include "hosting/AmbientFont.h"
#include "hosting/FormLayout.h"
#include "hosting/MessageBox.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/CommandButton.h"
#include "widgets/Slider.h"
#include "widgets/TextBox.h"

#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/Globals.h>
#include <KorvaleAddin/TextFunctions.h>

#include <QLabel>
#include <QShowEvent>
#include <algorithm>
#include <limits>

namespace KorvaleAddin {

namespace {

// In twips, like the positions in the constructor's table; TwipsRect turns them into pixels.
constexpr int kWidth = 7335;
constexpr int kHeight = 1395;

// The file name must be in lower case, since SetSkins lower-cases the model's text and then
// compares exactly.
struct PlayerModel
{
    QString file;
    QStringList skins;
};

// The game's player models, in the order the model list offers them, with their skins.
const QList<PlayerModel> &PlayerModels()
{
    // Built on the first call and kept until the program ends, so references and iterators into it
    // stay valid.
    static const QList<PlayerModel> models = {
        {QStringLiteral("pl_blade.def"),
         {QStringLiteral("blade_base"), QStringLiteral("blade_base2"),
          QStringLiteral("blade_base3"), QStringLiteral("blade_base4"),
          QStringLiteral("blade_base5"), QStringLiteral("blade_base6"),
          QStringLiteral("blade_biker"), QStringLiteral("blade_chembase"),
          QStringLiteral("blade_chembase_ico"), QStringLiteral("blade_chembase2"),
          QStringLiteral("street_blade")}},
        {QStringLiteral("pl_jc.def"),
         {QStringLiteral("jc_base"), QStringLiteral("jc_base2"), QStringLiteral("jc_base3"),
          QStringLiteral("jc_base4"), QStringLiteral("jc_base5"), QStringLiteral("jc_base6"),
          QStringLiteral("jc_base7")}},
        {QStringLiteral("pl_elexis.def"),
         {QStringLiteral("elexis_base"), QStringLiteral("elexis_base2"),
          QStringLiteral("elexis_base3"), QStringLiteral("elexis_base4"),
          QStringLiteral("elexis_base5"), QStringLiteral("elexis_base6"),
          QStringLiteral("elexis_bikini")}},
    };
    return models;
}

// The accuracy that a record's field asks for: -1 (use the bot skill) unless the field is a
// number; else the number rounded, halves to even, and kept within 0 to 10 unless it is -1.
int AccuracyOf(const QString &field)
{
    if (!Numbers::IsNumeric(field))
        return -1;
    double value = 0;
    try {
        value = Numbers::ToNumber(field);
    } catch (const Error &) {
        // Beyond even a double: only the side it lies on matters.
        constexpr double infinity = std::numeric_limits<double>::infinity();
        value = field.trimmed().startsWith(u'-') ? -infinity : infinity;
    }
    // Bounded before rounding, so that numbers far outside 16 bits cannot overflow it.
    const int rounded = Numbers::ToInt16(Numbers::KeptInRange(value, -2, 11));
    // The bounds -2 and 11 lie one step outside the valid values, so that a number out of range
    // cannot pass for -1: "-40" becomes -2 and then 0, where a bound of -1 would have turned it
    // into "use the bot skill". "250" becomes 11 and then 10, "2.5" rounds to 2, and "-1" stays
    // -1.
    return rounded == -1 ? -1 : int(Numbers::KeptInRange(rounded, 0, 10));
}

QString AccuracyTip(int accuracy)
{
    // Uses the dialog's own tr, so the texts are looked up in the same translation context as its
    // other captions.
    return LevelTip(accuracy, frmEditBot::tr("Low : %1"), frmEditBot::tr("Medium : %1"),
                    frmEditBot::tr("High : %1"));
}

// Replaces the list of a combo box; the text stays what it was.
void SetList(ComboBox &combo, const QStringList &entries)
{
    // Read before the list is cleared and set again last, so a model or skin that is not in the
    // new list survives as typed text.
    const QString text = combo.Text();
    combo.Clear();
    for (const QString &entry : entries)
        combo.AddItem(entry);
    combo.SetText(text);
}

} // namespace

frmEditBot::frmEditBot(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(tr("Edit Bot"));
    TakeOpenerFont(*this); // before the labels size themselves to their captions
    setFixedSize(TwipsRect(*this, 0, 0, kWidth, kHeight).size());

    // clang-format off
    BuildForm(*this, &frmEditBot::tr, {
        // kind and member   name           frame    left, top, width, height
        //     caption, tip, label
        {Make(Label1),       "Label1",      nullptr, {120, 120, 420, 195},
            QT_TR_NOOP("Name"), nullptr, nullptr},
        {Make(txtName),      "txtName",     nullptr, {120, 360, 1575, 285},
            QT_TR_NOOP("<Name>"), nullptr, "Label1"},
        {Make(Label2[0]),    "Label2_0",    nullptr, {1920, 120, 435, 195},
            QT_TR_NOOP("Model"), nullptr, nullptr},
        {Make(cboModel),     "cboModel",    nullptr, {1920, 360, 1695, 315},
            QT_TR_NOOP("<model>"), nullptr, "Label2_0"},
        {Make(Label2[1]),    "Label2_1",    nullptr, {3720, 120, 315, 195},
            QT_TR_NOOP("Skin"), nullptr, nullptr},
        {Make(cboSkin),      "cboSkin",     nullptr, {3720, 360, 1815, 315},
            QT_TR_NOOP("<skin>"), nullptr, "Label2_1"},
        {Make(chkAccuracy),  "chkAccuracy", nullptr, {5760, 120, 1335, 195},
            QT_TR_NOOP("Accuracy"), QT_TR_NOOP("Un-check this to use Bot Skill value"), nullptr},
        {Make(slAccuracy),   "slAccuracy",  nullptr, {5640, 360, 1575, 495},
            nullptr, nullptr, "chkAccuracy"},
        {Make(cmdOK),        "cmdOK",       nullptr, {5640, 960, 735, 375},
            QT_TR_NOOP("&OK"), nullptr, nullptr},
        {Make(cmdCancel),    "cmdCancel",   nullptr, {6480, 960, 735, 375},
            QT_TR_NOOP("&Cancel"), nullptr, nullptr},
    });
    // clang-format on
    chkAccuracy->SetValue(1);
    // Set before valueChanged is connected below, so this start value does not run
    // slAccuracy_Change.
    slAccuracy->SetValue(3);
    cmdCancel->SetCancel(true);

    SetTabOrder({txtName, cboModel, cboSkin, cmdOK, cmdCancel, Label1, Label2[0], Label2[1],
                 slAccuracy, chkAccuracy});

    // Enter walks the fields towards OK; it never presses OK by itself.
    const std::pair<QLineEdit *, QWidget *> enterMoves[] = {
        {txtName, cboModel}, {cboModel->lineEdit(), cboSkin}, {cboSkin->lineEdit(), cmdOK}};
    for (const auto &[from, to] : enterMoves)
        connect(from, &QLineEdit::returnPressed, to, qOverload<>(&QWidget::setFocus));

    // A changed model offers other skins; the text in the skin box is left as it is.
    connect(cboModel, &ComboBox::validate, this, &frmEditBot::SetSkins);
    connect(slAccuracy, &Slider::valueChanged, this, &frmEditBot::slAccuracy_Change);
    connect(cmdOK, &CommandButton::clicked, this, &frmEditBot::cmdOK_Click);
    connect(cmdCancel, &CommandButton::clicked, this, &frmEditBot::reject);
}

void frmEditBot::reject()
{
    // Set before the base class closes the dialog, so that whoever reacts to the closing already
    // sees it. Accepting does not clear the flag, so the caller has to do so before showing the
    // dialog.
    Globals::EditCancelled = true;
    QDialog::reject();
}

void frmEditBot::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system showing it again (after minimising its owner) is no new opening.
    if (event->spontaneous())
        return;
    // The order matters: SetSkins picks its list by the model text that GetBotSettings has put in,
    // and AddComboItems keeps that text while it fills the model list.
    GetBotSettings();
    AddComboItems();
    SetSkins();
    txtName->setFocus();
}

void frmEditBot::GetBotSettings()
{
    const int accuracy = AccuracyOf(Globals::GetBotField(3));
    txtName->setText(Globals::GetBotField(0));
    cboModel->SetText(Globals::GetBotField(1));
    cboSkin->SetText(Globals::GetBotField(2));
    // With -1 the slider is not touched, because moving it would check the box again through
    // slAccuracy_Change. It stays at its start value of 3, ready if the user checks the box.
    if (accuracy == -1) {
        chkAccuracy->SetValue(0);
        return;
    }
    // A record with accuracy 3 finds the slider already there, so only the direct call below sets
    // the tip and the check box.
    slAccuracy->SetValue(accuracy);
    slAccuracy_Change(); // also when the slider already stood at the accuracy
}

void frmEditBot::AddComboItems()
{
    QStringList files;
    for (const PlayerModel &model : PlayerModels())
        files.append(model.file);
    SetList(*cboModel, files);
}

void frmEditBot::SetSkins()
{
    // "PL_JC.DEF" finds "pl_jc.def" and offers its seven skins. A model that is not in the table
    // empties the list, but a skin can still be typed.
    const QString file = cboModel->Text().toLower();
    const auto &models = PlayerModels();
    const auto model = std::find_if(models.begin(), models.end(),
                                    [&](const PlayerModel &m) { return m.file == file; });
    SetList(*cboSkin, model == models.end() ? QStringList() : model->skins);
}

bool frmEditBot::OKBotSettings()
{
    // The texts are taken once and serve both checks below. The messages are only marked for
    // translation here; tr looks them up when one is shown.
    const struct
    {
        QString text;
        const char *message;
        const char *title;
    } required[] = {
        {txtName->text(), QT_TR_NOOP("You need to enter a name"), QT_TR_NOOP("No Name")},
        {cboModel->Text(), QT_TR_NOOP("You need to select a model"), QT_TR_NOOP("No Model")},
        {cboSkin->Text(), QT_TR_NOOP("You need to select a skin"), QT_TR_NOOP("No Skin")},
    };
    for (const auto &field : required) {
        // A field of blanks alone counts as empty. The first one missing ends the check, so the
        // user gets one message at a time.
        if (TrimBlanks(field.text).isEmpty()) {
            ShowMessageBox(this, tr(field.message), MsgBoxButtons::Ok, MsgBoxIcon::Information,
                           tr(field.title));
            return false;
        }
    }
    // The roster file would hold them as "?", and the next load would show those.
    const QStringList notKept = TextFile::CharactersNotEncodable(
        QStringList{required[0].text, required[1].text, required[2].text}.join(QString()));
    // The three texts were joined before the test, so a letter that occurs in both name and skin
    // is listed once.
    if (!notKept.isEmpty()) {
        ShowMessageBox(this,
                       tr("The roster file keeps the letters of code page Windows-%1 only, so "
                          "these would be lost: %2\nReplace them in the name, model or skin.")
                           .arg(TextFile::CodePage())
                           .arg(notKept.join(u' ')),
                       MsgBoxButtons::Ok, MsgBoxIcon::Information, tr("Letters Not Kept"));
        return false;
    }
    return true;
}

void frmEditBot::PutBotSettings()
{
    // The check box decides, not the slider: unchecked, the record gets -1 wherever the slider
    // stands.
    const int accuracy = chkAccuracy->Value() == 1 ? slAccuracy->Value() : -1;
    // Gives, for example, "Bot0", "pl_blade.def", "street_blade" and "3" with tabs between them,
    // the order in which GetBotSettings reads them back. Only blanks at the ends go here; those
    // inside a field are left for cmdOK_Click to ask about.
    Globals::EditBotLine =
        QStringList{TrimBlanks(txtName->text()).toString(), TrimBlanks(cboModel->Text()).toString(),
                    TrimBlanks(cboSkin->Text()).toString(), Numbers::PlainDecimal(accuracy)}
            .join(u'\t');
}

void frmEditBot::cmdOK_Click()
{
    if (!OKBotSettings())
        return;
    PutBotSettings();
    // Tests the finished record, so one question covers all its fields. The tabs between them are
    // not blanks and do not set it off.
    if (Common_Procudures::ContainsText(Globals::EditBotLine, QStringLiteral(" "))) {
        if (ShowMessageBox(this, tr("Spaces are not allowed, all spaces will be removed"),
                           MsgBoxButtons::OkCancel, MsgBoxIcon::Information,
                           tr("Can't Have Spaces")) != MsgBoxResult::Ok)
            return; // the buffer keeps the record with its blanks
        // "Bot 1" becomes "Bot1". No field can end up empty by this, as OKBotSettings has already
        // turned away fields of blanks alone.
        Globals::EditBotLine =
            TextFunctions::ReplaceText(Globals::EditBotLine, QStringLiteral(" "), QString());
    }
    accept();
}

void frmEditBot::slAccuracy_Change()
{
    // Moving the slider means its value is wanted, so the box is checked as well; otherwise
    // PutBotSettings would write -1 and the move would have no effect.
    slAccuracy->setToolTip(AccuracyTip(slAccuracy->Value()));
    chkAccuracy->SetValue(1);
}

} // namespace KorvaleAddin
