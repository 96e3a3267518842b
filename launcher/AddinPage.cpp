#include "AddinPage.h"

#include "LauncherError.h"

#include <QWidget>

namespace KorvaleLauncher {

namespace {

// The control that every launcher of the family hosts.
const QString kControlName = QStringLiteral("KorvaleAddin.TaLmIrE");
const QString kModFolder = QStringLiteral("MODDir");

} // namespace

AddinPage::AddinPage(const QString &pluginFile, QWidget &parent, AddinHost::AnswerMessages answer)
    : m_host(pluginFile, kControlName, parent, answer)
{
}

void AddinPage::OnModFolderChosen(QObject &context, std::function<void(const QString &)> chosen)
{
    m_host.OnModDirChosen(context, std::move(chosen));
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
    m_host.Let(kModFolder, mod);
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

QStringList AddinPage::Roster()
{
    return m_host.Roster();
}

void AddinPage::ClearRoster()
{
    m_host.ClearRoster();
}

// LoadBotNames adds to the list rather than replacing it; SetButtons matches the page's
// buttons to the list.
void AddinPage::ReloadRoster()
{
    m_host.ClearRoster();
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

// The command line's options are the add-in's settings keys, which it takes as from its store.
void AddinPage::ApplyPanelSetting(const PanelSetting &setting)
{
    m_host.SetOption(setting.key, QString::number(setting.value));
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

} // namespace KorvaleLauncher
