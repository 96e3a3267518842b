#pragma once

#include "LauncherOptions.h"

namespace KorvaleLauncher {

/**
 * Saves the pictures that options ask for (screenshot: the window with the add-in's page;
 * screenshotDialog: the Edit Bot dialog) as PNG files, from the window as the session
 * starts it. Nothing is saved to the settings and no file of the game folder is written.
 * Throws LauncherError.
 */
void TakeScreenshots(const LauncherOptions &options);

} // namespace KorvaleLauncher
