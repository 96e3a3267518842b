#pragma once

#include "GameSettings.h"

#include <QString>
#include <QStringList>

namespace KorvaleLauncher {

/// What the add-in's members returned for one launch.
struct AddinContributions
{
    QString comLineBeforeMap;
    QString comLineAfterMap;
    QString serverCfgBeforeMap;
    QString serverCfgAfterMap;
    double dmFlags = 0;
    QString modFolder; ///< MODDir: relative to the game folder
};

/// How the game is run: a program and its arguments (never through a shell), and the
/// server configuration file that the arguments execute.
struct LaunchPlan
{
    QString program; ///< empty when no executable is configured
    QStringList arguments;
    QString serverConfig;     ///< the text of the server configuration file, CR LF lines
    QString serverConfigFile; ///< where it is written: the full path
};

/// The server configuration file, written in the mod folder at each launch: the game looks
/// for the files it executes there (then in its base folder), not in the game folder.
inline constexpr const char *kServerConfigFileName = "korvale-server.cfg";

/// The add-in's roster file in the mod folder, which a launch has it write.
inline constexpr const char *kRosterFileName = "botnames.cfg";

/// The mod folder's full path; a backslash in the add-in's text separates folders too.
QString ModFolderPath(const QString &gameFolder, const QString &modFolder);

/// Whether a mod folder's text names a subfolder of the game folder, not a path that could
/// lead elsewhere: not empty, no separator ("/" or "\", and ":" on Windows), not "." or
/// "..".
bool IsModFolderName(const QString &modFolder);

/**
 * The game's command line and server configuration for the add-in's texts.
 *
 * Arguments: the words of game.modArguments with "{mod}" replaced by the mod folder (a
 * folder with blanks stays one word), the words of comLineBeforeMap (split at runs of white space,
 * so
 * "+set b_skill  5" gives "+set", "b_skill", "5"), "+exec" and the server configuration
 * file, "+map" and the map, then the words of comLineAfterMap. Server configuration:
 * serverCfgBeforeMap, the line "map <map>", serverCfgAfterMap, then
 * "set dmflags <game.dmFlags + dmFlags>" (rounded to a whole number, halves to the even
 * neighbour); each part ends in CR LF. Throws LauncherError for a map name that CheckMapName
 * refuses, and for flags that no whole number holds.
 */
LaunchPlan MakeLaunchPlan(const AddinContributions &texts, const GameSettings &game);

/**
 * Whether map is a plain map name: letters, digits, "_", "-", "." and "/", starting with a
 * letter, digit or "_". Anything else could add commands to the server configuration or
 * the command line.
 */
bool IsMapName(const QString &map);

/// Why map is refused, for a map that is not a plain map name.
QString NotAMapName(const QString &map);

/// Throws LauncherError, with NotAMapName, unless map is a plain map name.
void CheckMapName(const QString &map);

/// A plan as the user reads it, in the window and on a terminal alike.
struct ShownPlan
{
    /// One line, arguments quoted where a shell would need it; "<game executable>" stands
    /// for a missing program.
    QString commandLine;
    QString serverConfigFile;
    QString serverConfig; ///< with plain line ends
};

ShownPlan Shown(const LaunchPlan &plan);

} // namespace KorvaleLauncher
