/*
 * Gives a test settings of its own and reads and writes the add-in's values in them. The Windows
 * half works on the real registry and configuration folder, so its constructor and destructor
 * delete what is there, guarded by m_valid. The other half redirects XDG_CONFIG_HOME in the
 * constructor, puts the earlier value back in the destructor, and opens the INI file anew for each
 * access.
 */
#include "UserSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace KorvaleAddin::Testing {

namespace {

#ifdef Q_OS_WIN

const wchar_t kAddinBranch[] = L"Software\\VB and VBA Program Settings\\Korvale";
const wchar_t kAddinSettings[] =
    L"Software\\VB and VBA Program Settings\\Korvale\\Addin\\Talmire\\Settings";

bool Empty(const QString &folder)
{
    // A missing branch counts as emptied, so a user without any settings passes. The folder is
    // removed only once the registry part has succeeded.
    const LSTATUS removed = RegDeleteTreeW(HKEY_CURRENT_USER, kAddinBranch);
    return (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) &&
           QDir(folder + QStringLiteral("/Korvale")).removeRecursively();
}

#endif

} // namespace

#ifdef Q_OS_WIN

// The variable is tested first: without it Empty() does not run and nothing is deleted.
UserSettings::UserSettings(const QString &)
    : m_valid(qEnvironmentVariableIsSet("KORVALE_TESTS_OWN_THE_USER") && Empty(Folder()))
{
}

UserSettings::~UserSettings()
{
    // Without permission, or after a failed first emptying, m_valid is false and nothing is
    // deleted here either.
    if (m_valid)
        Empty(Folder());
}

QString UserSettings::Folder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The registry's own strings, as reg.exe and every other program read and write them.
QString UserSettings::AddinSetting(const QString &key) const
{
    const auto *name = reinterpret_cast<const wchar_t *>(key.utf16());
    // Sizes are in bytes and count the closing NUL. The first call only asks for the size, the
    // second fills the buffer: for "Yes" that is 8 bytes, so 4 wide characters, cut to 3 at the
    // end.
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kAddinSettings, name, RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return {};
    std::wstring text(size / sizeof(wchar_t), L'\0');
    RegGetValueW(HKEY_CURRENT_USER, kAddinSettings, name, RRF_RT_REG_SZ, nullptr, text.data(),
                 &size);
    text.resize(size / sizeof(wchar_t) - 1); // without the closing NUL
    return QString::fromStdWString(text);
}

QStringList UserSettings::AddinKeys() const
{
    QStringList keys;
    HKEY settings = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAddinSettings, 0, KEY_READ, &settings) != ERROR_SUCCESS)
        return keys;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        // RegEnumValueW overwrites length with the length of the name it found, so the full buffer
        // size must be set again before each call.
        DWORD length = DWORD(std::size(name));
        if (RegEnumValueW(settings, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        keys.append(QString::fromWCharArray(name, int(length)));
    }
    RegCloseKey(settings);
    return keys;
}

void UserSettings::ClearAddinSettings() const
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kAddinSettings);
}

void UserSettings::SetAddinSetting(const QString &key, const QString &text) const
{
    // The registry wants the size in bytes with the closing NUL: "Yes" is stored as (3 + 1) * 2 =
    // 8 bytes.
    RegSetKeyValueW(HKEY_CURRENT_USER, kAddinSettings,
                    reinterpret_cast<const wchar_t *>(key.utf16()), REG_SZ, text.utf16(),
                    DWORD((text.size() + 1) * sizeof(wchar_t)));
}

#else

UserSettings::UserSettings(const QString &folder)
{
    // The temporary folder belongs to m_temporary and is removed along with this object.
    if (folder.isEmpty())
        m_folder = m_temporary.emplace().path();
    else
        m_folder = folder;
    m_valid = QDir().mkpath(m_folder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder));
}

UserSettings::~UserSettings()
{
    // A variable that was unset before comes back as an empty one, which the XDG rules treat
    // alike.
    qputenv("XDG_CONFIG_HOME", m_previousFolder);
}

QString UserSettings::Folder() const
{
    return m_folder;
}

std::unique_ptr<QSettings> UserSettings::AddinStore() const
{
    // Callers drop the store at the end of their statement, and its destructor writes pending
    // changes to the file.
    auto store = std::make_unique<QSettings>(
        Folder() + QStringLiteral("/Korvale/Addin/Talmire.ini"), QSettings::IniFormat);
    store->beginGroup(QStringLiteral("Settings"));
    return store;
}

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
    // clear() takes no notice of the open group: it empties the whole INI file.
    AddinStore()->clear();
}

void UserSettings::SetAddinSetting(const QString &key, const QString &text) const
{
    AddinStore()->setValue(key, text);
}

#endif

} // namespace KorvaleAddin::Testing
