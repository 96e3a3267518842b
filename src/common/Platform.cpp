/*
 * Finds the folder the library was loaded from and adapts path texts to the file system, with
 * separate code for Windows and other systems.
 */
#include "Platform.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <iterator>
#include <qt_windows.h>
#else
#include <dlfcn.h>
#endif

namespace KorvaleAddin::Platform {

namespace {

// Any object of the library tells the loader which file it came from.
const char kLibraryAnchor = 0;

QString LibraryFile()
{
#ifdef Q_OS_WIN
    // The lookup leaves the module's reference count as it was, so this handle must not be freed.
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kLibraryAnchor), &module))
        return QString();
    wchar_t name[32768];
    // A failed call returns 0, which gives an empty name, the same answer as for a module not
    // found.
    const DWORD length = GetModuleFileNameW(module, name, DWORD(std::size(name)));
    return QString::fromWCharArray(name, int(length));
#else
    Dl_info info;
    if (!dladdr(&kLibraryAnchor, &info) || !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
#endif
}

} // namespace

QString ComponentTitle()
{
    return QStringLiteral("KorvaleAddin");
}

QString LibraryFolder()
{
    const QString file = LibraryFile();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString FileSystemPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    // replace edits the string in place, so it works on a copy: "a\b" becomes "a/b".
    QString mapped = path;
    return mapped.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
}

} // namespace KorvaleAddin::Platform
