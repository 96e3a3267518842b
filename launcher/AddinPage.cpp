#include "AddinPage.h"

#include "LauncherError.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QWidget>

namespace KorvaleLauncher {

namespace {

// The page's texts keep the context they had in the session, in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherSession)
};

// The control that every launcher of the family hosts.
const QString kControlName = QStringLiteral("KorvaleAddin.TaLmIrE");
const QString kModFolder = QStringLiteral("MODDir");
const QString kRosterList = QStringLiteral("lstBots");

} // namespace

AddinPage::AddinPage(const QString &pluginFile, QWidget &parent, AddinHost::AnswerMessages answer)
    : m_host(pluginFile, kControlName, parent, answer)
{
}

QComboBox *AddinPage::ModFolderBox() const
{
    return Widget().findChild<QComboBox *>(QStringLiteral("cboModDir"));
}

void AddinPage::LoadData()
{
    m_host.Call(QStringLiteral("LoadData"));
}

void AddinPage::SaveData()
{
    m_host.Call(QStringLiteral("SaveData"));
}

QString AddinPage::ModFolder()
{
    return m_host.Get(kModFolder).toString();
}

void AddinPage::SetModFolder(const QString &mod)
{
    m_host.Let(Widget(), kModFolder, mod);
}

// Clear empties the mod folder's text along with the list, so it is put back after.
void AddinPage::SetModFolders(const QStringList &folders)
{
    const QString mod = ModFolder();
    m_host.Call(QStringLiteral("Clear"));
    for (const QString &folder : folders)
        m_host.Call(QStringLiteral("AddItem"), {folder});
    SetModFolder(mod);
}

QStringList AddinPage::Roster() const
{
    const auto &list = Control<QListWidget>(kRosterList);
    QStringList records;
    records.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        records << list.item(i)->text();
    return records;
}

// SetButtons matches the page's buttons to the list.
void AddinPage::ClearRoster()
{
    Control<QListWidget>(kRosterList).clear();
    m_host.Call(QStringLiteral("SetButtons"));
}

// LoadBotNames adds to the list rather than replacing it.
void AddinPage::ReloadRoster()
{
    Control<QListWidget>(kRosterList).clear();
    m_host.Call(QStringLiteral("LoadBotNames"));
    m_host.Call(QStringLiteral("SetButtons"));
}

// The add-in writes the roster of the mod folder its text names, which the user may have
// changed already; it is pointed at the roster's own folder for the write.
void AddinPage::WriteRoster(const QString &mod)
{
    const QString shown = ModFolder();
    SetModFolder(mod);
    try {
        m_host.Call(QStringLiteral("WriteBotNames"));
    } catch (const LauncherError &) {
        SetModFolder(shown);
        throw;
    }
    SetModFolder(shown);
}

// The panel's controls are found by name: check boxes and the skill slider are plain Qt
// widgets, and the number box takes its value through a member call.
void AddinPage::ApplyPanelSetting(const PanelSetting &setting)
{
    auto &control = Control<QWidget>(setting.control);
    if (auto *box = qobject_cast<QAbstractButton *>(&control))
        box->setChecked(setting.value != 0);
    else if (auto *slider = qobject_cast<QAbstractSlider *>(&control))
        slider->setValue(setting.value);
    else
        m_host.Let(control, QStringLiteral("Value"), QString::number(setting.value));
}

void AddinPage::StartGame()
{
    m_host.Call(QStringLiteral("StartGame"));
}

AddinContributions AddinPage::Contributions()
{
    return {m_host.Call(QStringLiteral("ComLineBeforeMap")).toString(),
            m_host.Call(QStringLiteral("ComLineAfterMap")).toString(),
            m_host.Call(QStringLiteral("ServerCFGFileBeforeMap")).toString(),
            m_host.Call(QStringLiteral("ServerCFGFileAfterMap")).toString(),
            m_host.Call(QStringLiteral("DMFlags")).toDouble(),
            ModFolder()};
}

// The dialog is the add-in's own; the page opens it with its Add button.
void AddinPage::OpenEditDialog() const
{
    Control<QAbstractButton>(QStringLiteral("cmdAddBot")).click();
}

template <typename Type> Type &AddinPage::Control(const QString &name) const
{
    auto *control = Widget().findChild<Type *>(name);
    if (!control)
        throw LauncherError(Texts::tr("the add-in has no control %1").arg(name));
    return *control;
}

} // namespace KorvaleLauncher
