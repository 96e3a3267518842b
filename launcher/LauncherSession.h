#pragma once

#include "AddinHost.h"
#include "LaunchPlan.h"
#include "LauncherOptions.h"
#include "LauncherSettings.h"

class QWidget;

namespace KorvaleLauncher {

/// A launch as the add-in prepared it: the members' results and the plan made from them.
struct PreparedLaunch
{
    AddinContributions texts;
    LaunchPlan plan;
};

/**
 * The flow that every mode of the launcher shares, in the game folder.
 *
 * Starting it enters the game folder (it becomes the current folder, as the add-in takes
 * its mod folder relative to it), creates the add-in with its saved properties, fills
 * its mod-folder list with the game folder's subfolders, loads its data (options and
 * roster), then applies the mod and the panel options given on the command line.
 * Every failure throws LauncherError.
 * @code
 * QWidget surface;
 * LauncherSession session(options, surface, AddinHost::AnswerMessages::AsErrors);
 * PreparedLaunch launch = session.PrepareLaunch();
 * @endcode
 */
class LauncherSession
{
public:
    LauncherSession(const LauncherOptions &options, QWidget &surface,
                    AddinHost::AnswerMessages answer);

    QWidget &Page() const { return m_host.Page(); }
    /// The game settings, which the window lets the user change; the folder changes
    /// through ChangeGameFolder only.
    GameSettings &Game() { return m_game; }

    /// Enters another game folder: its subfolders fill the mod-folder list and the chosen
    /// mod's roster is read from there. Throws LauncherError when there is no such folder,
    /// and then stays in the current one.
    void ChangeGameFolder(const QString &folder);

    /// Reads the chosen mod's roster afresh into the page's list; what it held is dropped.
    void ReloadRoster();

    /// Saves the add-in's data and properties and the launcher's game settings.
    void Save();
    /// What a launch would run now; nothing is written.
    LaunchPlan Plan();
    /// Saves, lets the add-in write its files (StartGame), then writes the server
    /// configuration file into the mod folder. Refuses a bad map name and an empty or
    /// missing mod folder before it saves.
    PreparedLaunch PrepareLaunch();

private:
    void ReadAddinProperties();
    void LoadData();
    void EnterGameFolder(const QString &folder);
    QStringList ModFolders() const;
    void FillModFolders(const QStringList &folders);
    void SelectMod(const QString &mod, const QStringList &folders);
    void ApplyPanelSettings(const QList<PanelSetting> &settings);
    AddinContributions Texts();
    /// The add-in's control of that name; throws LauncherError when there is none.
    template <typename Widget> Widget &Control(const QString &name) const;

    LauncherSettings m_settings;
    GameSettings m_game;
    AddinHost m_host;
};

} // namespace KorvaleLauncher
