#pragma once

#include <QString>
#include <oaidl.h>

// The server's own state: the DLL it is, the objects and locks that keep it loaded, its
// type library, and the Qt application its controls need.
namespace KorvaleAddin::ActiveX::Module {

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
 * Makes sure that a Qt application runs in the host, so that controls can be created: the
 * host's own, or one made on first use when it has none. Once made it stays until the
 * host ends, and so does the server (Qt cannot be unloaded and loaded again). Qt's
 * platform plugins are looked for beside the server too. The host's message loop drives
 * it: Qt's windows are the host's windows.
 */
void EnsureApplication();

} // namespace KorvaleAddin::ActiveX::Module
