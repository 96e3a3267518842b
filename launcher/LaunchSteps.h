#pragma once

#include "LaunchPlan.h"

namespace KorvaleLauncher {

class LauncherSession;

/// What a launch made: the add-in's contributions and the plan made from them.
struct PreparedLaunch
{
    AddinContributions texts;
    LaunchPlan plan;
};

/// How far a launch goes: without a window it writes the files, from the window it also
/// starts the game.
enum class LaunchEnd { FilesWritten, GameStarted };

/**
 * A launch of the session's game, as a chain of steps. Each step is one small unit with its
 * own failure texts; a step that fails throws LauncherError and ends the chain. The checks
 * come first, so that a refused launch has saved and written nothing:
 *
 * 1. CheckProgram: the game's program can be run (only when the launch starts the game and
 *    a program is configured), so that a wrong one costs nothing.
 * 2. PlanLaunch: the add-in's contributions and the plan made of them (MakeLaunchPlan,
 *    which refuses a bad map name).
 * 3. CheckModFolder: the mod folder is one of the game folder's, its roster shown (read
 *    again where it could not be read, rather than written over with an empty list).
 * 4. CheckModFiles: the files that the launch writes are plain files of the mod folder,
 *    not a link out of it, a pipe or a folder.
 * 5. SaveSettings: the add-in's options and properties, the launcher's game settings.
 * 6. WriteAddinFiles: the add-in writes its files (StartGame: the roster).
 * 7. WriteServerConfig: the server configuration file, in the mod folder.
 * 8. StartProgram: the game, run directly (no shell) in the game folder; only when the
 *    launch starts the game and a program is configured.
 *
 * The window and headless run the same chain, headless up to LaunchEnd::FilesWritten.
 */
PreparedLaunch RunLaunch(LauncherSession &session, LaunchEnd end);

} // namespace KorvaleLauncher
