#include "SettingsStore.h"

#include "common/Errors.h"

#include <QRegularExpression>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QSettings>
#include <memory>
#else
#include "IniFile.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <chrono>
#endif

namespace KorvaleAddin {

namespace {

/// The application name's parts; they become folders, so none may leave the store.
QStringList ApplicationParts(const QString &application)
{
    const QStringList parts = application.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            throw Errors::InvalidProcedureCall();
    }
    return parts;
}

void CheckNames(const QString &section, const QString &key)
{
    if (section.isEmpty() || key.isEmpty())
        throw Errors::InvalidProcedureCall();
}

#ifdef Q_OS_WIN

std::unique_ptr<QSettings> Open(const QString &application, const QString &section,
                                const QString &key)
{
    const QStringList parts = ApplicationParts(application);
    CheckNames(section, key);
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") +
            parts.join(QLatin1Char('\\')) + QLatin1Char('\\') + section,
        QSettings::NativeFormat);
}

#else

// A save holds the lock for a moment. A lock older than this was left by a program killed
// while it saved; one killed before it wrote its name into the lock leaves nothing else to
// tell that it is gone.
constexpr std::chrono::seconds kStaleLock{3};
// Long enough for another program to save, or for a killed one's lock to go stale.
constexpr std::chrono::seconds kLockWait{10};

// The file is read and written whole by the store itself rather than through QSettings:
// QSettings reports a damaged file to the first reader in a process only, rewrites a file
// it could not read, and reports success for a file that a full disk cut short.

QString FilePath(const QString &application, const QString &section, const QString &key)
{
    const QStringList parts = ApplicationParts(application);
    CheckNames(section, key);
    // $XDG_CONFIG_HOME, or ~/.config when it is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".ini");
}

Error Unreadable(const QString &path, const QString &fault)
{
    return Errors::PathFileAccess(
        QStringLiteral("The settings file '%1' %2; it was left as it is. Move it aside to start "
                       "from the default options.")
            .arg(path, fault));
}

Error Unwritable(const QString &path, const QString &reason)
{
    return Errors::PathFileAccess(
        QStringLiteral("The options were not saved: the settings file '%1' cannot be written "
                       "(%2); it was left as it was. Make room on the disk or make the file "
                       "writable, then save again.")
            .arg(path, reason));
}

IniFile::Sections ReadFile(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        throw Unreadable(path, QStringLiteral("is a folder, not a file"));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Unreadable(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Unreadable(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    IniFile::Parsed parsed = IniFile::Parse(text);
    if (parsed.damagedLine != 0)
        throw Unreadable(
            path, QStringLiteral("is damaged (line %1 is not a setting)").arg(parsed.damagedLine));
    return std::move(parsed.sections);
}

/// Why the folder cannot be made: most often a file stands where one of its folders belongs.
QString FolderFault(const QString &folder)
{
    QFileInfo ancestor(folder);
    while (!ancestor.exists() && !ancestor.isRoot())
        ancestor.setFile(ancestor.absolutePath());
    if (ancestor.exists() && !ancestor.isDir())
        return QStringLiteral("'%1' is a file, not a folder").arg(ancestor.absoluteFilePath());
    return QStringLiteral("the folder '%1' cannot be made").arg(folder);
}

QString LockFault(const QLockFile &lock, const QString &folder)
{
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("another program keeps it locked");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("the folder '%1' is read-only").arg(folder);
    return QStringLiteral("its lock file cannot be written");
}

void WriteFile(const QString &path, const IniFile::Sections &sections)
{
    // Written beside the old file and renamed over it, so that a failure at any point, a
    // kill included, leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !TextFile::WriteAll(file, IniFile::Format(sections)) || !file.commit())
        throw Unwritable(path, file.errorString());
}

#endif

} // namespace

QString PlatformSettingsStore::GetSetting(const QString &application, const QString &section,
                                          const QString &key, const QString &defaultValue) const
{
#ifdef Q_OS_WIN
    return Open(application, section, key)->value(key, defaultValue).toString();
#else
    return ReadFile(FilePath(application, section, key)).value(section).value(key, defaultValue);
#endif
}

void PlatformSettingsStore::SaveSetting(const QString &application, const QString &section,
                                        const QString &key, const QString &value)
{
#ifdef Q_OS_WIN
    const std::unique_ptr<QSettings> settings = Open(application, section, key);
    const QVariant previous = settings->value(key);
    settings->setValue(key, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return;
    // QSettings keeps an unwritten change in memory that it shares with later readers of
    // the same store; take it back, so that nobody reads a value the store never took.
    if (previous.isValid())
        settings->setValue(key, previous);
    else
        settings->remove(key);
    throw Errors::PathFileAccess();
#else
    const QString path = FilePath(application, section, key);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw Unwritable(path, FolderFault(folder));
    // Two programs saving at once each read and rewrite the whole file under this lock, so
    // that neither loses what the other saved.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLock);
    if (!lock.tryLock(kLockWait))
        throw Unwritable(path, LockFault(lock, folder));
    IniFile::Sections sections = ReadFile(path);
    sections[section][key] = value;
    WriteFile(path, sections);
#endif
}

} // namespace KorvaleAddin
