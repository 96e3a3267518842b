#include "LauncherSettings.h"

#include "LauncherError.h"

#include <QStandardPaths>

namespace KorvaleLauncher {

namespace {

const QString kFolder = QStringLiteral("Game/Folder");
const QString kExecutable = QStringLiteral("Game/Executable");
const QString kMap = QStringLiteral("Game/Map");
const QString kDMFlags = QStringLiteral("Game/DMFlags");
const QString kAddinProperties = QStringLiteral("Addin/Properties");

} // namespace

// The folder is looked up each time, so that a test may point it elsewhere.
LauncherSettings::LauncherSettings()
    : m_settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/Korvale/Launcher.ini"),
                 QSettings::IniFormat)
{
}

GameSettings LauncherSettings::Game() const
{
    const GameSettings defaults;
    return {m_settings.value(kFolder, defaults.folder).toString(),
            m_settings.value(kExecutable, defaults.executable).toString(),
            m_settings.value(kMap, defaults.map).toString(),
            m_settings.value(kDMFlags, defaults.dmFlags).toLongLong()};
}

void LauncherSettings::SetGame(const GameSettings &game)
{
    m_settings.setValue(kFolder, game.folder);
    m_settings.setValue(kExecutable, game.executable);
    m_settings.setValue(kMap, game.map);
    m_settings.setValue(kDMFlags, game.dmFlags);
}

QByteArray LauncherSettings::AddinProperties() const
{
    return m_settings.value(kAddinProperties).toByteArray();
}

void LauncherSettings::SetAddinProperties(const QByteArray &saved)
{
    m_settings.setValue(kAddinProperties, saved);
}

void LauncherSettings::Save()
{
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        throw LauncherError(
            QStringLiteral("cannot save the launcher's settings in %1").arg(m_settings.fileName()));
}

} // namespace KorvaleLauncher
