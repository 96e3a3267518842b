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
 * come first, so that a refused launch has saved and written nothing. The steps and their
 * order are kSteps in LaunchSteps.cpp, each described where it is defined.
 *
 * The window and headless run the same chain, headless up to LaunchEnd::FilesWritten.
 */
PreparedLaunch RunLaunch(LauncherSession &session, LaunchEnd end);

} // namespace KorvaleLauncher
