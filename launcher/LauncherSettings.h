#pragma once

#include "GameSettings.h"
#include "files/IniFile.h"

#include <QByteArray>

namespace KorvaleLauncher {

class DamagedSettingsError;

/**
 * The launcher's own settings: its game settings and the add-in's saved properties, in
 * the INI file Korvale/Launcher.ini of the per-user configuration folder (on Linux
 * $XDG_CONFIG_HOME, by default ~/.config). The add-in keeps its options in its own store.
 *
 * Creating it reads the file whole: one that cannot be read throws LauncherError, one
 * that is not readable as settings throws DamagedSettingsError, so it is never written
 * over. Save writes what was set since the file was read or last saved over what it holds
 * by then, under the lock that other launchers saving it take, and replaces it whole or
 * not at all.
 */
class LauncherSettings
{
public:
    LauncherSettings();

    QString FileName() const { return m_file; }

    GameSettings Game() const;
    void SetGame(const GameSettings &game);

    /// The add-in's property bag as the plugin wrote it; empty before the first save.
    /// Throws AddinPropertiesDamaged() when the entry holds no bytes.
    QByteArray AddinProperties() const;
    void SetAddinProperties(const QByteArray &saved);
    /// The error for saved properties that the add-in cannot read.
    DamagedSettingsError AddinPropertiesDamaged() const;

    /// Writes every setting to the file when one has changed; throws LauncherError when it
    /// cannot, and the file is then left as it was.
    void Save();

private:
    QString m_file;
    KorvaleAddin::IniFile::Sections m_stored; ///< what the file held when read or last saved
    KorvaleAddin::IniFile::Sections m_values; ///< the same, with what was set since
};

/**
 * Renames a damaged settings file to <file>.damaged (or <file>.<n>.damaged when that is
 * taken), so that the launcher starts with the defaults and nothing is lost. Returns the
 * new name; throws LauncherError when the file cannot be renamed.
 */
QString SetAsideDamagedFile(const QString &file);

} // namespace KorvaleLauncher
