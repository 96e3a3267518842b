#pragma once

#include "LaunchPlan.h"

#include <QByteArray>
#include <QSettings>

namespace KorvaleLauncher {

/**
 * The launcher's own settings: its game settings and the add-in's saved properties, in
 * the INI file Korvale/Launcher.ini of the per-user configuration folder (on Linux
 * $XDG_CONFIG_HOME, by default ~/.config). The add-in keeps its options in its own store.
 *
 * Creating it checks both files: one that cannot be read throws LauncherError, one that
 * is not readable as settings throws DamagedSettingsError, so neither is written over.
 */
class LauncherSettings
{
public:
    LauncherSettings();

    GameSettings Game() const;
    void SetGame(const GameSettings &game);

    /// The add-in's property bag as the plugin wrote it; empty before the first save.
    QByteArray AddinProperties() const;
    void SetAddinProperties(const QByteArray &saved);

    /// Writes what was set to the store; throws LauncherError when it cannot.
    void Save();

private:
    QSettings m_settings;
};

/**
 * Renames a damaged settings file to <file>.damaged (or <file>.<n>.damaged when that is
 * taken), so that the launcher starts with the defaults and nothing is lost. Returns the
 * new name; throws LauncherError when the file cannot be renamed.
 */
QString SetAsideDamagedFile(const QString &file);

} // namespace KorvaleLauncher
