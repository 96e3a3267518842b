#pragma once

#include <QString>

namespace KorvaleLauncher {

/// The launcher's own game settings.
struct GameSettings
{
    QString folder;     ///< the game folder; the game and the add-in work in it
    QString executable; ///< the game's program; empty when none is configured
    QString map = QStringLiteral("dm1");
    qint64 dmFlags = 0; ///< the deathmatch flags before the add-in's addend
    /// The words that tell the game its mod folder, "{mod}" standing for it; empty sends
    /// none, for a game that takes its mod another way.
    QString modArguments = QStringLiteral("+set game {mod}");
};

} // namespace KorvaleLauncher
