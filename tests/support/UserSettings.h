#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QSettings;

namespace KorvaleAddin::Testing {

/**
 * The current user's settings, as the add-in and the launcher keep them, empty for as long
 * as this object lives, for this process and the programs it starts.
 *
 * Elsewhere than on Windows a folder of the test's, temporary unless one is given, takes the
 * place of the user's configuration folder (XDG_CONFIG_HOME). Windows has no such variable: the
 * add-in's registry branch and the launcher's folder under the local application data are emptied
 * at the start and at the end instead. That is done only when KORVALE_TESTS_OWN_THE_USER is set, as
 * the Windows test run sets it in a Wine prefix of its own; without it IsValid() is false and the
 * test fails rather than wipe a real user's settings.
 */
class UserSettings
{
public:
    explicit UserSettings(const QString &folder = QString());
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    bool IsValid() const { return m_valid; }
    /// The per-user configuration folder: the launcher keeps Korvale/Launcher.ini there.
    QString Folder() const;

    /// The add-in's stored text for key, empty when there is none, read as another program
    /// reads it: the INI file, or on Windows the registry.
    QString AddinSetting(const QString &key) const;
    /// Every key the add-in has stored.
    QStringList AddinKeys() const;
    /// Removes every setting of the add-in's, as a user who lost them.
    void ClearAddinSettings() const;
    /// Stores text under key in the add-in's settings, as an earlier run would have.
    void SetAddinSetting(const QString &key, const QString &text) const;

private:
    bool m_valid = false;
#ifndef Q_OS_WIN
    /// The add-in's INI file as QSettings reads it, an earlier release's store among them.
    std::unique_ptr<QSettings> AddinStore() const;
    std::optional<QTemporaryDir> m_temporary;
    QString m_folder;
    QByteArray m_previousFolder = qgetenv("XDG_CONFIG_HOME");
#endif
};

} // namespace KorvaleAddin::Testing
