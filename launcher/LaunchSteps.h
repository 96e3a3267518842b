#pragma once

#include "LaunchPlan.h"
#include "LauncherSession.h"

namespace KorvaleLauncher {

/**
 * The launch's files: the session's PrepareLaunch, in which the add-in writes the roster,
 * then the server configuration file, written into the mod folder. The game is not run,
 * as without a window. Throws LauncherError.
 */
PreparedLaunch WriteLaunchFiles(LauncherSession &session);

/**
 * Runs the game: checks the game's program first, so that a wrong one costs nothing, then
 * WriteLaunchFiles, then runs the program directly (no shell) in the game folder. With no
 * program configured nothing is run, and the plan returned shows what would be. Throws
 * LauncherError, naming the program when it cannot be run.
 */
LaunchPlan RunGame(LauncherSession &session);

} // namespace KorvaleLauncher
