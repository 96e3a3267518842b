/*
 * Keeps the process-wide state that decides when the DLL may be unloaded, and finds the type
 * library and the Qt application that its objects need. SetHandle has to run first, since Path
 * asks Windows for that module's file, and both TypeLibrary and the plugin folder in
 * EnsureApplication start from Path. InUse combines the object count, the server locks and a flag
 * that EnsureApplication sets and nothing here clears.
 */
#include "ServerState.h"

#include "Failures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <atomic>

namespace KorvaleAddin::ActiveX::ServerState {

namespace {

HMODULE g_module = nullptr;
std::atomic<long> g_users{0};
std::atomic<long> g_serverLocks{0};
bool g_controlsMade = false;

/// code, with error information that says why, as the server's own failure.
HRESULT Refused(HRESULT code, const QString &why)
{
    return Failed(code, why, GUID_NULL, QStringLiteral("KorvaleAddin"));
}

} // namespace

void SetHandle(HMODULE module)
{
    g_module = module;
}

QString Path()
{
    wchar_t path[MAX_PATH * 4] = {};
    // With a null g_module Windows would name the host's executable instead. A failure returns
    // length 0 and so gives an empty path.
    const DWORD length = GetModuleFileNameW(g_module, path, DWORD(std::size(path)));
    return QString::fromWCharArray(path, int(length));
}

void Lock()
{
    ++g_users;
}

void Unlock()
{
    --g_users;
}

void LockServer(bool lock)
{
    if (lock) {
        ++g_serverLocks;
        return;
    }
    long held = g_serverLocks;
    // Checks and lowers the count in one step, so that it cannot pass below 0. When two threads
    // give back a single lock, both may read 1: one changes it to 0, the other's exchange fails,
    // reloads held as 0 and ends the loop.
    while (held > 0 && !g_serverLocks.compare_exchange_weak(held, held - 1)) {
    }
}

bool InUse()
{
    return g_users > 0 || g_serverLocks > 0 || g_controlsMade;
}

ITypeLib *TypeLibrary()
{
    ITypeLib *library = nullptr;
    const QString path = Path();
    if (FAILED(
            LoadTypeLibEx(reinterpret_cast<const wchar_t *>(path.utf16()), REGKIND_NONE, &library)))
        return nullptr;
    return library;
}

ITypeInfo *TypeInfo(REFGUID id)
{
    ITypeLib *library = TypeLibrary();
    if (!library)
        return nullptr;
    ITypeInfo *info = nullptr;
    library->GetTypeInfoOfGuid(id, &info);
    library->Release();
    return info;
}

HRESULT TypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT DispatchTypeInfo(REFGUID id, UINT index, ITypeInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = index == 0 ? TypeInfo(id) : nullptr;
    return *info ? S_OK : DISP_E_BADINDEX;
}

HRESULT EnsureApplication()
{
    const QCoreApplication *running = QCoreApplication::instance();
    if (!running) {
        // Qt keeps argc and argv for the application's life.
        static int argc = 1;
        static char name[] = "KorvaleAddin";
        static char *argv[] = {name, nullptr};
        // Has to come before the QApplication, whose constructor already loads the platform
        // plugin.
        QCoreApplication::addLibraryPath(
            QDir::fromNativeSeparators(QFileInfo(Path()).absolutePath()));
        new QApplication(argc, argv);
    } else if (!qobject_cast<const QApplication *>(running)) {
        return Refused(CO_E_NOT_SUPPORTED,
                       QStringLiteral("The host runs a Qt application without widgets (%1): "
                                      "the controls need a QApplication")
                           .arg(QLatin1String(running->metaObject()->className())));
    } else if (running->thread() != QThread::currentThread()) {
        return Refused(RPC_E_WRONG_THREAD,
                       QStringLiteral("The controls live on the thread that runs the host's "
                                      "Qt application, the one that made the first of them; "
                                      "this thread cannot host them"));
    }
    // Reached only when controls can live on this thread, so a refusal by itself does not keep the
    // DLL loaded.
    g_controlsMade = true;
    return S_OK;
}

} // namespace KorvaleAddin::ActiveX::ServerState
