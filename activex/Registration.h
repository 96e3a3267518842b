#pragma once

#include <oaidl.h>

// The server's entries in the registry: its classes under their ids and ProgIDs, and its
// type library. For every user of the machine, which takes an administrator, or for the
// user who registers alone.
namespace KorvaleAddin::ActiveX::Registration {

enum class Scope { Machine, User };

HRESULT Register(Scope scope);
/// Removes every entry that Register makes, whether it is there or not.
HRESULT Unregister(Scope scope);

} // namespace KorvaleAddin::ActiveX::Registration
