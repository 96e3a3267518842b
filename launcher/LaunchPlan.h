#pragma once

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
};

/// The launcher's own game settings.
struct GameSettings
{
    QString folder;     ///< the game folder; the game and the add-in work in it
    QString executable; ///< the game's program; empty when none is configured
    QString map = QStringLiteral("dm1");
    qint64 dmFlags = 0; ///< the deathmatch flags before the add-in's addend
};

/// How the game is run: a program and its arguments (never through a shell), and the
/// server configuration file that the arguments execute.
struct LaunchPlan
{
    QString program; ///< empty when no executable is configured
    QStringList arguments;
    QString serverConfig; ///< the text of kServerConfigFileName, CR LF lines
};

/// The server configuration file, written in the game folder at each launch.
inline constexpr const char *kServerConfigFileName = "korvale-server.cfg";

/**
 * The game's command line and server configuration for the add-in's texts.
 *
 * Arguments: the words of comLineBeforeMap (split at runs of white space, so
 * "+set b_skill  5" gives "+set", "b_skill", "5"), "+exec" and the server configuration
 * file, "+map" and the map, then the words of comLineAfterMap. Server configuration:
 * serverCfgBeforeMap, the line "map <map>", serverCfgAfterMap, then
 * "set dmflags <game.dmFlags + dmFlags>" (rounded to a whole number); each part ends in
 * CR LF. Throws LauncherError for a map name that CheckMapName refuses.
 */
LaunchPlan MakeLaunchPlan(const AddinContributions &texts, const GameSettings &game);

/**
 * Throws LauncherError unless map is a plain map name: letters, digits, "_", "-", "." and
 * "/", starting with a letter, digit or "_". Anything else could add commands to the
 * server configuration or the command line.
 */
void CheckMapName(const QString &map);

/// The plan's command line as one line to show (arguments quoted where a shell would
/// need it); "<game executable>" stands for a missing program.
QString ShownCommandLine(const LaunchPlan &plan);

} // namespace KorvaleLauncher
