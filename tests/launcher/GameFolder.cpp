#include "GameFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

namespace KorvaleLauncher::Testing {

namespace {

bool CopyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator entries(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        const bool copied =
            entries.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target);
        if (!copied)
            return false;
    }
    return true;
}

} // namespace

GameFolder::GameFolder()
    : m_valid(m_root.isValid() && CopyFolder(QStringLiteral(KORVALE_EXAMPLE_GAME), Game()) &&
              QDir().mkpath(Config()))
{
}

QString GameFolder::AddinSetting(const QString &key) const
{
    QSettings settings(Config() + QStringLiteral("/Korvale/Addin/Talmire.ini"),
                       QSettings::IniFormat);
    return settings.value(QStringLiteral("Settings/") + key).toString();
}

void GameFolder::SetAddinSetting(const QString &key, const QString &value) const
{
    QSettings settings(Config() + QStringLiteral("/Korvale/Addin/Talmire.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/") + key, value);
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace KorvaleLauncher::Testing
