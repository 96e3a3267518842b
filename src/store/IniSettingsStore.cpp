#include "SettingsStore.h"

#include "common/StandardErrors.h"
#include "files/SettingsFile.h"

#include <QStandardPaths>

namespace KorvaleAddin {

namespace {

// The file is read and written whole by the store itself rather than through QSettings:
// QSettings reports a damaged file to the first reader in a process only, rewrites a file
// it could not read, and reports success for a file that a full disk cut short.

QString FilePath(const QString &application, const QString &section, const QString &key)
{
    const QStringList parts = CheckedApplicationParts(application, section, key);
    // $XDG_CONFIG_HOME, or ~/.config when it is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".ini");
}

Error Unreadable(const QString &path, const QString &fault)
{
    return StandardErrors::PathFileAccess(
        QStringLiteral("The settings file '%1' %2; it was left as it is. Move it aside to start "
                       "from the default options.")
            .arg(path, fault));
}

Error Unwritable(const QString &path, const QString &reason)
{
    return StandardErrors::PathFileAccess(
        QStringLiteral("The options were not saved: the settings file '%1' cannot be written "
                       "(%2); it was left as it was. Make room on the disk or make the file "
                       "writable, then save again.")
            .arg(path, reason));
}

/// The sections of the file, as read or saved; throws the error for its fault.
IniFile::Sections SectionsOf(const QString &path, const SettingsFile::Result &result)
{
    using SettingsFile::Fault;
    switch (result.fault) {
    case Fault::None:
        return result.sections;
    case Fault::IsFolder:
        throw Unreadable(path, QStringLiteral("is a folder, not a file"));
    case Fault::Unreadable:
        throw Unreadable(path, QStringLiteral("cannot be read (%1)").arg(result.detail));
    case Fault::Damaged:
        throw Unreadable(
            path, QStringLiteral("is damaged (line %1 is not a setting)").arg(result.damagedLine));
    default: // a fault of saving
        throw Unwritable(path, SettingsFile::SavingFaultReason(result));
    }
}

} // namespace

QString PlatformSettingsStore::GetSetting(const QString &application, const QString &section,
                                          const QString &key, const QString &defaultValue) const
{
    const QString path = FilePath(application, section, key);
    const SettingsFile::Result read = SettingsFile::Read(path);
    m_damagedFile = read.fault == SettingsFile::Fault::Damaged ? path : QString();
    return SectionsOf(path, read).value(section).value(key, defaultValue).toString();
}

void PlatformSettingsStore::SaveSetting(const QString &application, const QString &section,
                                        const QString &key, const QString &value)
{
    const QString path = FilePath(application, section, key);
    SectionsOf(path, SettingsFile::Save(path, [&](IniFile::Sections &sections) {
                   sections[section][key] = value;
               }));
}

} // namespace KorvaleAddin
