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

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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

// Long enough for another program to save.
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
    // Opened before anything asks whether it exists: a file that another program is saving
    // that moment is renamed over, and Qt then says the old one it looked at is gone.
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            return {};
        throw Unreadable(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    }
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

/// Held while a save reads and rewrites the file, so that two programs saving at once each
/// keep what the other saved. The system lets go of the lock when its holder ends, killed
/// or not, so no lock ever goes stale. The holder removes the lock file before it lets go;
/// whoever was waiting on the removed file then opens the new one.
class SaveLock
{
public:
    explicit SaveLock(const QString &path) : m_path(QFile::encodeName(path)) {}
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;
    ~SaveLock()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_path.constData());
        ::close(m_fd);
    }

    /// False, with errno saying why, when the lock cannot be had within the wait.
    bool Take(std::chrono::milliseconds wait)
    {
        const QDeadlineTimer deadline(wait);
        for (;;) {
            const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                return false;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                if (IsStillNamed(fd)) {
                    m_fd = fd;
                    return true;
                }
                ::close(fd); // its last holder removed it meanwhile: open the new one
                continue;
            }
            const int fault = errno;
            ::close(fd);
            if (fault != EWOULDBLOCK || deadline.hasExpired())
                return errno = fault, false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    /// Whether the locked file is still the one the path names, and not one its last holder
    /// removed while this program waited on it.
    bool IsStillNamed(int fd) const
    {
        struct stat held = {};
        struct stat named = {};
        return ::fstat(fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    QByteArray m_path;
    int m_fd = -1;
};

QString LockFault(int fault, const QString &folder)
{
    if (fault == EWOULDBLOCK)
        return QStringLiteral("another program keeps it locked");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("the folder '%1' is read-only").arg(folder);
    return QStringLiteral("its lock file cannot be written (%1)")
        .arg(QString::fromLocal8Bit(std::strerror(fault)));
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
    SaveLock lock(path + QStringLiteral(".lock"));
    if (!lock.Take(kLockWait))
        throw Unwritable(path, LockFault(errno, folder));
    IniFile::Sections sections = ReadFile(path);
    sections[section][key] = value;
    WriteFile(path, sections);
#endif
}

} // namespace KorvaleAddin
