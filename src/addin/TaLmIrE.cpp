/*
 * Joins the option controls, the bot list and the settings store into the page that a launcher
 * hosts. The options live in the panel's controls, so methods take a BotOptions snapshot from it,
 * and LoadData and SetOption put a changed snapshot back through Show. LoadData brings in the
 * options and then the roster, while SaveData stores the options alone; the roster is written by
 * WriteBotNames, which StartGame calls.
 */
#include <KorvaleAddin/TaLmIrE.h>

#include "BotOptions.h"
#include "LaunchTexts.h"
#include "OptionsPanel.h"
#include "OptionsSettings.h"
#include "common/Numbers.h"
#include "editbot/frmEditBot.h"
#include "hosting/ControlRegistry.h"
#include "hosting/MessageBox.h"
#include "hosting/SavedProperties.h"
#include "roster/RosterCommands.h"
#include "store/SettingsStore.h"
#include "widgets/ComboBox.h"
#include "widgets/CommandButton.h"
#include "widgets/ListBox.h"

#include <QLineEdit>

namespace KorvaleAddin {

namespace {
// DesignerControl builds this same name from the class name, so the two must stay in step.
const ControlRegistry::Registrar<TaLmIrE> registrar("KorvaleAddin.TaLmIrE");
// The one saved property, with the value that a bag without it stands for.
SavedProperties::Property<QString> ModDirProperty()
{
    // ReadProperties and WriteProperties both use this, which keeps the key and the default the
    // same on both sides.
    return {"MODDir", BotOptions().modDir};
}
} // namespace

class TaLmIrE::Private
{
public:
    explicit Private(TaLmIrE &control)
        : panel(control), roster(control, *panel.lstBots, *panel.cmdAddBot, *panel.cmdRemoveBot,
                                 *panel.cmdEditBot, [&control] {
                                     // The dialog lives on the stack, so each call starts with a
                                     // fresh one, which is gone once ShowModal returns.
                                     frmEditBot dialog(&control);
                                     ShowModal(dialog);
                                 })
    {
    }

    // Must stay declared before roster: members are built in declaration order, and roster is
    // given references to the panel's controls.
    OptionsPanel panel;
    RosterCommands roster;
    PlatformSettingsStore store;
};

TaLmIrE::TaLmIrE(QWidget *parent) : HostedControl(parent), d(std::make_unique<Private>(*this))
{
    ComboBox &modDir = *d->panel.cboModDir;
    // MODDirChanged follows every change of the text, also one made by code. ModDirChosen stands
    // for the user's choice: an entry picked, or typing ended by Return or by leaving the box.
    connect(&modDir, &ComboBox::currentTextChanged, this, &TaLmIrE::MODDirChanged);
    connect(&modDir, &ComboBox::textActivated, this, &TaLmIrE::ModDirChosen);
    connect(modDir.lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Q_EMIT ModDirChosen(MODDir()); });
    SetButtons();
}

TaLmIrE::~TaLmIrE() = default;

void TaLmIrE::LoadData()
{
    BotOptions options = d->panel.Options();
    // A stored value refused ends the load, but the options read before it stay loaded.
    const std::optional<Error> refused = OptionsSettings::Load(d->store, options);
    // With a refused Skill, for example, ModDir and Use Mod are already read and get shown, and
    // the throw below then skips the roster.
    d->panel.Show(options);
    if (refused)
        throw *refused;
    // Comes last because the roster is looked up by the mod folder that Show has just put in the
    // box.
    LoadBotNames();
}

void TaLmIrE::SaveData()
{
    OptionsSettings::Save(d->store, d->panel.Options());
}

void TaLmIrE::Clear()
{
    d->panel.cboModDir->Clear();
}

QString TaLmIrE::ServerCFGFileAfterMap()
{
    return QString();
}

QString TaLmIrE::ServerCFGFileBeforeMap()
{
    return LaunchTexts::ServerConfigBeforeMap(d->panel.Options());
}

// An entry becomes the mod folder when the user picks it.
void TaLmIrE::AddItem(QString &Item)
{
    d->panel.cboModDir->AddItem(OptionsSettings::CheckedModFolder(Item));
}

void TaLmIrE::AddItem(QString &Item, QVariant &Index)
{
    if (!Index.isValid()) { // an Index left out
        AddItem(Item);
        return;
    }
    // The index may come as any number or numeric text; it is rounded to a whole number.
    const QString modDir = OptionsSettings::CheckedModFolder(Item);
    // The index must fit 16 bits: 40000 is refused as an overflow before the box is touched.
    d->panel.cboModDir->AddItem(modDir, Numbers::ToInt16(Index.toString()));
}

void TaLmIrE::Server(bool &) {}

void TaLmIrE::StartGame()
{
    WriteBotNames();
}

QString TaLmIrE::MODDir() const
{
    return d->panel.cboModDir->Text();
}

void TaLmIrE::setMODDir(const QString &modDir)
{
    d->panel.cboModDir->SetText(OptionsSettings::CheckedModFolder(modDir));
    // Sent on each successful call, even when the text stays the same; a refused folder throws
    // before this.
    Q_EMIT propertyChanged(QStringLiteral("MODDir"));
}

QString TaLmIrE::ComLineBeforeMap()
{
    return LaunchTexts::CommandLineBeforeMap(d->panel.Options());
}

QString TaLmIrE::ComLineAfterMap()
{
    return QString();
}

double TaLmIrE::DMFlags()
{
    return 0;
}

void TaLmIrE::LoadBotNames()
{
    d->roster.Load(MODDir());
}

void TaLmIrE::SaveBotNames() {}

void TaLmIrE::AddBot(QString &Bot)
{
    d->roster.AddBot(Bot);
}

void TaLmIrE::WriteBotNames()
{
    d->roster.Write(MODDir());
}

void TaLmIrE::SetButtons()
{
    d->roster.SetButtons();
}

void TaLmIrE::SetOption(const QString &key, const QString &text)
{
    BotOptions options = d->panel.Options();
    // A refused text or an unknown key throws here, before Show, so the controls stay as they
    // were.
    OptionsSettings::Take(key, text, options);
    d->panel.Show(options);
}

QStringList TaLmIrE::Roster() const
{
    const ListBox &list = *d->panel.lstBots;
    QStringList records;
    records.reserve(list.ListCount());
    for (int i = 0; i < list.ListCount(); ++i)
        records << list.List(i);
    return records;
}

void TaLmIrE::ClearRoster()
{
    d->panel.lstBots->clear();
    // The list was emptied directly and not through the roster object, so the buttons are updated
    // here.
    SetButtons();
}

void TaLmIrE::AddBotByUser()
{
    // Goes through the button to act as a user's press does; click() has no effect while the
    // button is disabled.
    d->panel.cmdAddBot->click();
}

QString TaLmIrE::DamagedSettingsFile() const
{
    return d->store.DamagedFile();
}

QString TaLmIrE::Tag() const
{
    return QStringLiteral("W: 6165 H: 4800");
}

void TaLmIrE::ReadProperties(const PropertyBag &bag)
{
    // Sets the box directly, so unlike setMODDir it does not emit propertyChanged.
    d->panel.cboModDir->SetText(SavedProperties::ReadPathText(bag, ModDirProperty()));
}

void TaLmIrE::WriteProperties(PropertyBag &bag) const
{
    SavedProperties::Write(bag, ModDirProperty(), MODDir());
}

QSize TaLmIrE::sizeHint() const
{
    return d->panel.surfaceSize();
}

} // namespace KorvaleAddin
