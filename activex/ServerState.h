#pragma once

#include <QString>
#include <oaidl.h>

// The server's own state: the DLL it is, the objects and locks that keep it loaded, its
// type library, and the Qt application its controls need.
namespace KorvaleAddin::ActiveX::ServerState {

void SetHandle(HMODULE module);
/// The server DLL's full path, as Windows writes it.
QString Path();

/// Objects alive; DllCanUnloadNow asks InUse.
void Lock();
void Unlock();
/// IClassFactory::LockServer: a lock taken, or one given back; giving back more than were
/// taken changes nothing.
void LockServer(bool lock);
bool InUse();

/// The type library built into the server; nothing when it cannot be loaded. The caller
/// releases it.
ITypeLib *TypeLibrary();
/// The type information of id from the type library, or nothing; the caller releases it.
ITypeInfo *TypeInfo(REFGUID id);

/// IDispatch::GetTypeInfoCount and GetTypeInfo of an object whose one type information is
/// that of the interface id.
HRESULT TypeInfoCount(UINT *count);
HRESULT DispatchTypeInfo(REFGUID id, UINT index, ITypeInfo **info);

/**
 * Makes sure that a Qt application with widgets runs in the host, on the calling thread, so
 * that controls can be created there: the host's own QApplication, or one made on first use
 * when it has none. Once controls were made, the server stays loaded until the host ends (Qt
 * cannot be unloaded and loaded again, and the application holds the library's objects).
 * Qt's platform plugins are looked for beside the server too. The host's message loop
 * drives it: Qt's windows are the host's windows.
 *
 * S_OK, or the failure, with error information, where no control can live: a host whose Qt
 * application has no widgets (a QCoreApplication or a QGuiApplication), and every thread but
 * the application's, since a widget lives on that thread alone (RPC_E_WRONG_THREAD).
 */
HRESULT EnsureApplication();

} // namespace KorvaleAddin::ActiveX::ServerState
