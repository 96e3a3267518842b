#pragma once

#include "AddinHost.h"
#include "LaunchPlan.h"
#include "LauncherOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace KorvaleLauncher {

/**
 * The add-in's page as the launcher uses it: every member, property and settings key of the
 * add-in that the launcher calls, reads or sets is named here, over AddinHost, which throws
 * for each call that fails. The launcher knows no control of the page: what it needs beyond
 * the members it asks of the plugin (AddinPageAccess).
 *
 * The add-in reads and writes the roster of the mod folder that its text (MODDir) names,
 * and lists that roster in its page.
 * @code
 * AddinPage page(pluginFile, surface, AddinHost::AnswerMessages::AsErrors);
 * page.LoadData();
 * AddinContributions texts = page.Contributions();
 * @endcode
 */
class AddinPage
{
public:
    AddinPage(const QString &pluginFile, QWidget &parent, AddinHost::AnswerMessages answer);

    QWidget &Widget() const { return m_host.Page(); }
    /// Calls chosen with the mod folder each time the user chooses one in the page, for as
    /// long as context lives.
    void OnModFolderChosen(QObject &context, std::function<void(const QString &)> chosen);

    /// Hands the add-in its saved properties (empty: placed for the first time).
    void ReadProperties(const QByteArray &saved) { m_host.ReadProperties(saved); }
    QByteArray WriteProperties() { return m_host.WriteProperties(); }
    /// The add-in's options and the roster of its mod folder, from its own store.
    void LoadData();
    void SaveData();

    /// The mod folder's text: relative to the current folder, as the add-in takes it.
    QString ModFolder();
    void SetModFolder(const QString &mod);
    /// Fills the list of mod folders; the mod folder's text stays as it was.
    void SetModFolders(const QStringList &folders);

    /// The roster listed in the page, one record a line as the add-in lists them.
    QStringList Roster();
    /// Lists no roster.
    void ClearRoster();
    /// Lists the roster read from the mod folder's text.
    void ReloadRoster();
    /// Writes the roster listed into mod's folder; the mod folder's text stays as it was.
    void WriteRoster(const QString &mod);

    /// Sets the option that the setting's key names, as the add-in takes it from its store.
    void ApplyPanelSetting(const PanelSetting &setting);
    /// Why the add-in's LoadData failed, where it failed on a damaged settings file: that file,
    /// for the user to set aside; empty otherwise.
    QString DamagedSettingsFile() { return m_host.DamagedSettingsFile(); }
    /// Lets the add-in write its files for a launch (the roster of the mod folder's text).
    void StartGame();
    /// What the add-in adds to a launch now.
    AddinContributions Contributions();

    /// Opens the Edit Bot dialog as the page's Add button does, and returns once it has
    /// closed.
    void OpenEditDialog() { m_host.AddBotByUser(); }

private:
    AddinHost m_host;
};

} // namespace KorvaleLauncher
