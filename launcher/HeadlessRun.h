#pragma once

#include "LaunchPlan.h"
#include "LauncherOptions.h"

#include <QString>

namespace KorvaleLauncher {

struct PreparedLaunch;

/**
 * The launch without a window, for scripts and dedicated servers: the session's flow, then
 * the launch's steps up to the files written (RunLaunch: options and roster saved, roster
 * and server configuration files written); the game is not run. Returns what to print: the command
 * line and the server configuration, or with options.json the JSON object of HeadlessJson. Throws
 * LauncherError.
 */
QString RunHeadless(const LauncherOptions &options);

/**
 * One JSON object: the members' results under their own names (ComLineBeforeMap,
 * ComLineAfterMap, ServerCFGFileBeforeMap, ServerCFGFileAfterMap as texts, DMFlags as a
 * number), "CommandLine" (the program, "" when none is configured, then the
 * arguments), "ServerConfig" (the text written to the server configuration file) and
 * "ServerConfigFile" (its full path).
 */
QString HeadlessJson(const PreparedLaunch &launch);

/// The command line and the server configuration as lines for a terminal.
QString HeadlessText(const PreparedLaunch &launch);

} // namespace KorvaleLauncher
