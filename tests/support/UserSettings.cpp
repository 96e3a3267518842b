#include "UserSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace KorvaleAddin::Testing {

namespace {

#ifdef Q_OS_WIN

const wchar_t kAddinBranch[] = L"Software\\VB and VBA Program Settings\\Korvale";

bool Empty(const QString &folder)
{
    const LSTATUS removed = RegDeleteTreeW(HKEY_CURRENT_USER, kAddinBranch);
    return (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) &&
           QDir(folder + QStringLiteral("/Korvale")).removeRecursively();
}

#endif

} // namespace

#ifdef Q_OS_WIN

UserSettings::UserSettings(const QString &)
    : m_valid(qEnvironmentVariableIsSet("KORVALE_TESTS_OWN_THE_USER") && Empty(Folder()))
{
}

UserSettings::~UserSettings()
{
    if (m_valid)
        Empty(Folder());
}

QString UserSettings::Folder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::unique_ptr<QSettings> UserSettings::AddinStore() const
{
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program "
                       "Settings\\Korvale\\Addin\\Talmire\\Settings"),
        QSettings::NativeFormat);
}

#else

UserSettings::UserSettings(const QString &folder)
{
    if (folder.isEmpty())
        m_folder = m_temporary.emplace().path();
    else
        m_folder = folder;
    m_valid = QDir().mkpath(m_folder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder));
}

UserSettings::~UserSettings()
{
    qputenv("XDG_CONFIG_HOME", m_previousFolder);
}

QString UserSettings::Folder() const
{
    return m_folder;
}

std::unique_ptr<QSettings> UserSettings::AddinStore() const
{
    auto store = std::make_unique<QSettings>(
        Folder() + QStringLiteral("/Korvale/Addin/Talmire.ini"), QSettings::IniFormat);
    store->beginGroup(QStringLiteral("Settings"));
    return store;
}

#endif

QString UserSettings::AddinSetting(const QString &key) const
{
    return AddinStore()->value(key).toString();
}

QStringList UserSettings::AddinKeys() const
{
    return AddinStore()->childKeys();
}

void UserSettings::ClearAddinSettings() const
{
    AddinStore()->clear();
}

void UserSettings::SetAddinSetting(const QString &key, const QString &text) const
{
    AddinStore()->setValue(key, text);
}

} // namespace KorvaleAddin::Testing
