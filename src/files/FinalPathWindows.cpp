#include "FinalPath.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <io.h>
#include <qt_windows.h>
#include <string>

namespace KorvaleAddin::FinalPath {

namespace {

std::optional<QString> OfHandle(HANDLE handle)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), DWORD(buffer.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return std::nullopt;
        const bool fits = length < buffer.size();
        buffer.resize(length); // the length without the NUL, or the size it needs with it
        if (fits)
            break;
    }
    // "\\?\C:\Games\..." and "\\?\UNC\server\share\..." as the paths users write.
    QString path = QString::fromStdWString(buffer);
    if (path.startsWith(QLatin1String("\\\\?\\UNC\\")))
        path = QLatin1String("\\\\") + path.mid(8);
    else if (path.startsWith(QLatin1String("\\\\?\\")))
        path = path.mid(4);
    return QDir::fromNativeSeparators(path);
}

} // namespace

std::optional<QString> Of(const QString &path)
{
    // No access rights are asked for: the entry is only looked at, and a folder opens too.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<QString> reached = OfHandle(handle);
    CloseHandle(handle);
    return reached;
}

std::optional<QString> OfOpen(const QFileDevice &file)
{
    const int descriptor = file.handle();
    if (descriptor < 0)
        return std::nullopt;
    return OfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

} // namespace KorvaleAddin::FinalPath
