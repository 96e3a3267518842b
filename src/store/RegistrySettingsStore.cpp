#include "SettingsStore.h"

#include "common/StandardErrors.h"

#include <qt_windows.h>
#include <string>
#include <vector>

namespace KorvaleAddin {

namespace {

// The registry is read and written with the system's own calls rather than through
// QSettings, which reads a value of any type as some text or number and cannot say which
// type it met.

/// The key of section under HKEY_CURRENT_USER.
QString KeyPath(const QString &application, const QString &section, const QString &key)
{
    const QStringList parts = CheckedApplicationParts(application, section, key);
    return QStringLiteral("Software\\VB and VBA Program Settings\\") +
           parts.join(QLatin1Char('\\')) + QLatin1Char('\\') + section;
}

const wchar_t *Wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

QString SystemReason(LSTATUS status)
{
    wchar_t *message = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, DWORD(status), 0, reinterpret_cast<wchar_t *>(&message), 0, nullptr);
    const QString reason = message ? QString::fromWCharArray(message).trimmed()
                                   : QStringLiteral("error %1").arg(status);
    LocalFree(message);
    return reason;
}

Error Unreadable(const QString &keyPath, LSTATUS status)
{
    return StandardErrors::PathFileAccess(
        QStringLiteral("The settings under 'HKEY_CURRENT_USER\\%1' cannot be read (%2)")
            .arg(keyPath, SystemReason(status)));
}

QString TypeName(DWORD type)
{
    switch (type) {
    case REG_NONE:
        return QStringLiteral("REG_NONE");
    case REG_EXPAND_SZ:
        return QStringLiteral("REG_EXPAND_SZ");
    case REG_BINARY:
        return QStringLiteral("REG_BINARY");
    case REG_DWORD:
        return QStringLiteral("REG_DWORD");
    case REG_DWORD_BIG_ENDIAN:
        return QStringLiteral("REG_DWORD_BIG_ENDIAN");
    case REG_LINK:
        return QStringLiteral("REG_LINK");
    case REG_MULTI_SZ:
        return QStringLiteral("REG_MULTI_SZ");
    case REG_QWORD:
        return QStringLiteral("REG_QWORD");
    default:
        return QStringLiteral("of type %1").arg(type);
    }
}

/// The text of a value of type that holds data: a string as it stands, the two whole
/// numbers in decimal. Nothing for every other type, and for a number of the wrong size.
std::optional<QString> TextOf(DWORD type, const std::vector<BYTE> &data)
{
    switch (type) {
    case REG_SZ: {
        // Stored by others, the string may lack its closing NUL or carry several.
        QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()),
                                               qsizetype(data.size() / sizeof(wchar_t)));
        while (text.endsWith(QChar(u'\0')))
            text.chop(1);
        return text;
    }
    case REG_DWORD:
        if (data.size() == sizeof(quint32))
            return QString::number(*reinterpret_cast<const quint32 *>(data.data()));
        return std::nullopt;
    case REG_QWORD:
        if (data.size() == sizeof(quint64))
            return QString::number(*reinterpret_cast<const quint64 *>(data.data()));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

/// An open key, closed when it goes.
class OpenKey
{
public:
    OpenKey() = default;
    OpenKey(const OpenKey &) = delete;
    OpenKey &operator=(const OpenKey &) = delete;
    ~OpenKey()
    {
        if (handle)
            RegCloseKey(handle);
    }

    HKEY handle = nullptr;
};

} // namespace

QString PlatformSettingsStore::GetSetting(const QString &application, const QString &section,
                                          const QString &key, const QString &defaultValue) const
{
    const QString keyPath = KeyPath(application, section, key);
    OpenKey settings;
    LSTATUS status =
        RegOpenKeyExW(HKEY_CURRENT_USER, Wide(keyPath), 0, KEY_QUERY_VALUE, &settings.handle);
    if (status == ERROR_FILE_NOT_FOUND)
        return defaultValue;
    if (status != ERROR_SUCCESS)
        throw Unreadable(keyPath, status);

    // Another program may change the value between asking its size and reading it.
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    DWORD size = 0;
    do {
        data.resize(size);
        status = RegQueryValueExW(settings.handle, Wide(key), nullptr, &type,
                                  data.empty() ? nullptr : data.data(), &size);
    } while (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && size > data.size()));
    if (status == ERROR_FILE_NOT_FOUND)
        return defaultValue;
    if (status != ERROR_SUCCESS)
        throw Unreadable(keyPath, status);
    data.resize(size);

    if (const std::optional<QString> text = TextOf(type, data))
        return *text;
    throw StandardErrors::TypeMismatch(
        QStringLiteral("Type mismatch: the setting \"%1\" under 'HKEY_CURRENT_USER\\%2' is a "
                       "%3 value, not a string; it was left as it is. Delete it, or store "
                       "it as a string (REG_SZ).")
            .arg(key, keyPath, TypeName(type)));
}

void PlatformSettingsStore::SaveSetting(const QString &application, const QString &section,
                                        const QString &key, const QString &value)
{
    const QString keyPath = KeyPath(application, section, key);
    OpenKey settings;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, Wide(keyPath), 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &settings.handle, nullptr);
    if (status == ERROR_SUCCESS) {
        const DWORD bytes = DWORD((value.size() + 1) * sizeof(wchar_t)); // with its NUL
        status = RegSetValueExW(settings.handle, Wide(key), 0, REG_SZ,
                                reinterpret_cast<const BYTE *>(value.utf16()), bytes);
    }
    if (status != ERROR_SUCCESS)
        throw StandardErrors::PathFileAccess(
            QStringLiteral("The options were not saved: the setting \"%1\" under "
                           "'HKEY_CURRENT_USER\\%2' cannot be written (%3)")
                .arg(key, keyPath, SystemReason(status)));
}

} // namespace KorvaleAddin
