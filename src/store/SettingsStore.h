#pragma once

#include <QString>
#include <QStringList>

namespace KorvaleAddin {

/**
 * The per-user store of application / section / key → text that keeps options between
 * runs.
 * @code
 * PlatformSettingsStore store;
 * store.SaveSetting("Korvale\\Addin\\Talmire", "Settings", "Use Mod", "1");
 * store.GetSetting("Korvale\\Addin\\Talmire", "Settings", "Skill", "1");   // "1" when unset
 * @endcode
 */
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    /// The text stored under key, or defaultValue when there is none. Throws Error
    /// (PathFileAccess), naming the store, when the store exists but cannot be read or is
    /// damaged, and Error (TypeMismatch), naming the key and its type, when the value under
    /// key is no text (a binary or list value of the registry; its whole numbers read as
    /// their decimal text). The store is left as it is.
    virtual QString GetSetting(const QString &application, const QString &section,
                               const QString &key, const QString &defaultValue) const = 0;
    /// Stores value under key; throws Error (PathFileAccess), naming the store, when the
    /// store cannot be read or written, and then keeps what it held.
    virtual void SaveSetting(const QString &application, const QString &section, const QString &key,
                             const QString &value) = 0;
};

/// The parts of the application's name, each a folder or a registry key, for the forms of
/// PlatformSettingsStore. Throws Error (InvalidProcedureCall) for a part that is empty, "."
/// or "..", which would lead out of the store, and for an empty section or key.
QStringList CheckedApplicationParts(const QString &application, const QString &section,
                                    const QString &key);

/**
 * The platform's store. On Windows the registry branch
 * HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>;
 * elsewhere the INI file $XDG_CONFIG_HOME/<application>.ini (by default under
 * ~/.config), the application name split into folders at each "\" ("Korvale\Addin\Talmire"
 * gives Korvale/Addin/Talmire.ini), one group per section. The file is rewritten whole for
 * each value, under a lock that other programs saving it respect, and replaced in one step.
 *
 * Both throw Error (InvalidProcedureCall) for an empty section or key, and for an
 * application name with an empty, "." or ".." part.
 *
 * The build chooses its form: RegistrySettingsStore.cpp on Windows, IniSettingsStore.cpp
 * elsewhere.
 */
class PlatformSettingsStore : public SettingsStore
{
public:
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &defaultValue) const override;
    void SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value) override;

    /// The settings file that the last GetSetting found damaged (not readable as settings);
    /// empty when it found none, and always in the registry's form.
    QString DamagedFile() const { return m_damagedFile; }

private:
    mutable QString m_damagedFile;
};

} // namespace KorvaleAddin
