/*
 * Reads an INI settings file whole, and saves it by reading, changing and replacing it while a
 * lock file beside it is held. Save calls Read under that lock, so the change applies to what the
 * file holds then, not to a copy read earlier. Each step ends at its first fault, returned as a
 * Result, and SavingFaultReason turns the faults that only saving meets into words.
 */
#include "SettingsFile.h"

#include "MomentaryRefusal.h"
#include "SaveLock.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace KorvaleAddin::SettingsFile {

namespace {

// Long enough for another program to save.
constexpr std::chrono::seconds kLockWait{10};

Result Failed(Fault fault, const QString &detail = {})
{
    return {fault, detail, 0, {}};
}

/// Why the folder cannot be made: most often a file stands where one of its folders belongs.
Result FolderFault(const QString &folder)
{
    // Climbs to the nearest ancestor that exists: for '/a/b/c' where '/a/b' is a file, it stops at
    // '/a/b' and reports that. The root test ends the climb where even the root is absent, such as
    // a missing drive.
    QFileInfo ancestor(folder);
    while (!ancestor.exists() && !ancestor.isRoot())
        ancestor.setFile(ancestor.absolutePath());
    if (ancestor.exists() && !ancestor.isDir())
        return Failed(Fault::FolderBlocked, ancestor.absoluteFilePath());
    return Failed(Fault::FolderNotMade, folder);
}

// A lock held elsewhere is told first, as Take sets a reason then too; the folder is looked at
// only when the lock file could not be opened.
Result LockFault(const SaveLock &lock, const QString &folder)
{
    if (lock.HeldByAnother())
        return Failed(Fault::Locked);
    if (!QFileInfo(folder).isWritable())
        return Failed(Fault::FolderReadOnly, folder);
    return Failed(Fault::LockUnwritable, lock.Reason());
}

} // namespace

Result Read(const QString &path)
{
    if (QFileInfo(path).isDir())
        return Failed(Fault::IsFolder);
    // Opened before anything asks whether it exists: a file that another program is saving
    // that moment is renamed over, and Qt then says the old one it looked at is gone.
    QFile file(path);
    const QString refused = MomentaryRefusal::Retried(
        [&file] { return file.open(QIODevice::ReadOnly) ? QString() : file.errorString(); });
    // A failed open counts as an empty file without a fault only when nothing stands at the path,
    // which lets a first save go on from there.
    if (!refused.isEmpty())
        return QFileInfo::exists(path) ? Failed(Fault::Unreadable, refused) : Result();
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failed(Fault::Unreadable, file.errorString());
    IniFile::Parsed parsed = IniFile::Parse(text);
    if (parsed.damagedLine != 0)
        return {Fault::Damaged, {}, parsed.damagedLine, {}};
    return {Fault::None, {}, 0, std::move(parsed.sections)};
}

Result Save(const QString &path, const std::function<void(IniFile::Sections &)> &change)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return FolderFault(folder);
    // Held until Save returns, so it covers the read, the change and the replacement. The folder
    // is made before it, because the lock file stands in that folder.
    SaveLock lock(path + QStringLiteral(".lock"));
    if (!lock.Take(kLockWait))
        return LockFault(lock, folder);
    Result saved = Read(path);
    if (saved.fault != Fault::None)
        return saved;
    change(saved.sections);
    const QString failure = WholeFile::Replace(path, IniFile::Format(saved.sections));
    if (!failure.isEmpty())
        return Failed(Fault::Unwritable, failure);
    return saved;
}

QString SavingFaultReason(const Result &result, const Translate &translate)
{
    // The text is translated before arg fills in the detail, so the catalogues are asked for it
    // with its '%1' still in place.
    const auto phrase = [&](const char *text) {
        return translate ? translate(text) : QString::fromLatin1(text);
    };
    switch (result.fault) {
    case Fault::FolderBlocked:
        return phrase(
                   QT_TRANSLATE_NOOP("KorvaleAddin::SettingsFile", "'%1' is a file, not a folder"))
            .arg(result.detail);
    case Fault::FolderNotMade:
        return phrase(QT_TRANSLATE_NOOP("KorvaleAddin::SettingsFile",
                                        "the folder '%1' cannot be made"))
            .arg(result.detail);
    case Fault::Locked:
        return phrase(
            QT_TRANSLATE_NOOP("KorvaleAddin::SettingsFile", "another program keeps it locked"));
    case Fault::FolderReadOnly:
        return phrase(
                   QT_TRANSLATE_NOOP("KorvaleAddin::SettingsFile", "the folder '%1' is read-only"))
            .arg(result.detail);
    case Fault::LockUnwritable:
        return phrase(QT_TRANSLATE_NOOP("KorvaleAddin::SettingsFile",
                                        "its lock file cannot be written (%1)"))
            .arg(result.detail);
    case Fault::Unwritable:
        return result.detail;
    case Fault::None:
    case Fault::IsFolder:
    case Fault::Unreadable:
    case Fault::Damaged:
        break;
    }
    return QString();
}

} // namespace KorvaleAddin::SettingsFile
