#pragma once

#include <oaidl.h>
#include <oleidl.h>
#include <span>

// The classes that the server makes, each known to containers by "KorvaleAddin." and its
// name, and registered under its class id.
namespace KorvaleAddin::ActiveX {

/// How a control wants to be placed: drawn and activated by itself once visible, with the
/// container's client site set before it loads its properties, and never linked inside.
constexpr DWORD kControlMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE |
                                     OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                                     OLEMISC_SETCLIENTSITEFIRST;

struct ServerClass
{
    const CLSID &id;
    const char *name; // "TaLmIrE": the ProgID KorvaleAddin.TaLmIrE
    const wchar_t *description;
    bool control;      // placed in a container's window, shown in its toolbox
    int toolboxBitmap; // the resource id of its 16 by 15 picture; 0 for none
    /// A new object of the class, holding one reference, as the interface iid; the
    /// failure's code when none can be made.
    HRESULT (*create)(REFIID iid, void **object);
};

std::span<const ServerClass> Classes();

} // namespace KorvaleAddin::ActiveX
