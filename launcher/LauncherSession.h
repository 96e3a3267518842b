#pragma once

#include "AddinPage.h"
#include "LaunchPlan.h"
#include "LauncherOptions.h"
#include "LauncherSettings.h"

class QWidget;

namespace KorvaleLauncher {

class MemberError;

/**
 * The flow that every mode of the launcher shares, in the game folder.
 *
 * Starting it enters the game folder (it becomes the current folder, as the add-in takes
 * its mod folder relative to it), creates the add-in with its saved properties, fills
 * its mod-folder list with the game folder's subfolders, loads its data (options and
 * roster), then applies the mod and the panel options given on the command line.
 * Every failure throws LauncherError.
 *
 * The mod folder is always one of the game folder's subfolders, and the session knows
 * which mod's roster the page's list shows: a roster is written only to its own mod
 * folder, and only what was read from it is ever written back.
 * @code
 * QWidget surface;
 * LauncherSession session(options, surface, AddinHost::AnswerMessages::AsErrors);
 * LaunchPlan plan = session.Plan();
 * @endcode
 */
class LauncherSession
{
public:
    LauncherSession(const LauncherOptions &options, QWidget &surface,
                    AddinHost::AnswerMessages answer);

    const AddinPage &Page() const { return m_page; }
    AddinPage &Page() { return m_page; }
    GameSettings Game() const { return m_game; }
    /// Takes the game settings but their folder, which changes through ChangeGameFolder
    /// only, as the session enters it.
    void SetGame(const GameSettings &game);

    /// Why the saved mod folder was not used (it was not one of the game folder's
    /// subfolders, and the add-in's default took its place); empty when it was.
    QString RefusedSavedMod() const { return m_refusedSavedMod; }

    /// Enters another game folder: its subfolders fill the mod-folder list and the chosen
    /// mod's roster is read from there. Throws LauncherError when there is no such folder,
    /// and then stays in the current one. The roster shown is dropped: KeepRoster first.
    void ChangeGameFolder(const QString &folder);

    /// The mod folder whose roster the page's list shows; empty when the list shows none
    /// that may be written, as after a roster that could not be read.
    QString ShownMod() const { return m_shownMod; }
    /// Throws LauncherError unless mod is one of the game folder's subfolders.
    void CheckModFolder(const QString &mod) const;
    /// Shows mod and its roster, read from its folder; nothing is read when it is shown
    /// already. Throws as CheckModFolder does, and when the roster cannot be read. The
    /// roster shown before is dropped: KeepRoster first.
    void ShowMod(const QString &mod);
    /// Writes the roster shown into its own mod folder when the user has changed it since
    /// it was read or written (AddinPage::WriteRoster). Throws LauncherError when it
    /// cannot be written.
    void KeepRoster();

    /// Saves the add-in's data and properties and the launcher's game settings.
    void Save();
    /// What a launch would run now; nothing is written.
    LaunchPlan Plan();
    /// Lets the add-in write its files (StartGame: the roster shown, into its mod folder).
    void LetAddinWriteFiles();

private:
    void ReadAddinProperties();
    void RefuseSavedModOutsideTheGame();
    void LoadData();
    bool RosterRefusedForWantOfAModFolder(const MemberError &loading);
    void EnterGameFolder(const QString &folder);
    QStringList ModFolders() const;
    void ReloadRoster();

    LauncherSettings m_settings;
    GameSettings m_game;
    AddinPage m_page;
    QString m_refusedSavedMod;
    QString m_shownMod;
    QStringList m_rosterRead; ///< the roster as it was last read or written
};

} // namespace KorvaleLauncher
