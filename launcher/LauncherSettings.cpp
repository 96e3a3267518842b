#include "LauncherSettings.h"

#include "LauncherError.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace KorvaleLauncher {

namespace {

// The context of the settings' texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherSettings)
};

const QString kFolder = QStringLiteral("Game/Folder");
const QString kExecutable = QStringLiteral("Game/Executable");
const QString kModArguments = QStringLiteral("Game/ModArguments");
const QString kMap = QStringLiteral("Game/Map");
const QString kDMFlags = QStringLiteral("Game/DMFlags");
const QString kAddinProperties = QStringLiteral("Addin/Properties");

// The folder is looked up each time, so that a test may point it elsewhere.
QString ConfigFile(const QString &relative)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + relative;
}

// QSettings reads what it can of a damaged file and writes the rest back over it on its
// next save, so a file is checked before anything may save to it.
void CheckReadable(const QSettings &settings)
{
    switch (settings.status()) {
    case QSettings::NoError:
        return;
    case QSettings::FormatError:
        throw DamagedSettingsError(settings.fileName());
    case QSettings::AccessError:
        throw LauncherError(Texts::tr("Cannot read the settings file '%1'. Check that it is "
                                      "a file you may read, or move it away to start with "
                                      "the default settings.")
                                .arg(settings.fileName()));
    }
}

} // namespace

DamagedSettingsError::DamagedSettingsError(const QString &file)
    : LauncherError(Texts::tr("The settings file '%1' is damaged: it cannot be read as "
                              "settings. Repair it, or move it away to start with the "
                              "default settings.")
                        .arg(file)),
      m_file(file)
{
}

LauncherSettings::LauncherSettings()
    : m_settings(ConfigFile(QStringLiteral("Korvale/Launcher.ini")), QSettings::IniFormat)
{
    CheckReadable(m_settings);
    // The add-in's own store (an INI file outside Windows) would be written over just the
    // same by the add-in's next save.
#ifndef Q_OS_WIN
    CheckReadable(
        QSettings(ConfigFile(QStringLiteral("Korvale/Addin/Talmire.ini")), QSettings::IniFormat));
#endif
}

GameSettings LauncherSettings::Game() const
{
    const GameSettings defaults;
    return {m_settings.value(kFolder, defaults.folder).toString(),
            m_settings.value(kExecutable, defaults.executable).toString(),
            m_settings.value(kMap, defaults.map).toString(),
            m_settings.value(kDMFlags, defaults.dmFlags).toLongLong(),
            m_settings.value(kModArguments, defaults.modArguments).toString()};
}

void LauncherSettings::SetGame(const GameSettings &game)
{
    m_settings.setValue(kFolder, game.folder);
    m_settings.setValue(kExecutable, game.executable);
    m_settings.setValue(kModArguments, game.modArguments);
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
        throw LauncherError(Texts::tr("Cannot write the settings file '%1'. Check that its "
                                      "folder is writable and the disk is not full.")
                                .arg(m_settings.fileName()));
}

QString SetAsideDamagedFile(const QString &file)
{
    QString aside = file + QStringLiteral(".damaged");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = QStringLiteral("%1.%2.damaged").arg(file).arg(n);
    if (!QFile::rename(file, aside))
        throw LauncherError(Texts::tr("Cannot rename the damaged settings file '%1' to '%2'. "
                                      "Move it away by hand, then start the launcher again.")
                                .arg(file, aside));
    return aside;
}

} // namespace KorvaleLauncher
