// The server's entry points, as COM and regsvr32 call them.

#include "Failures.h"
#include "ReferenceCount.h"
#include "Registration.h"
#include "ServerClasses.h"
#include "ServerState.h"

#include <QString>
#include <unknwn.h>

namespace {

using namespace KorvaleAddin::ActiveX;

/// Makes the objects of one class.
class ClassFactory final : public IClassFactory, private ReferenceCount
{
public:
    // kind has to outlive the factory, which keeps a reference and no copy. DllGetClassObject
    // passes an element of the array behind Classes(), which lasts as long as the DLL is loaded.
    explicit ClassFactory(const ServerClass &kind) : m_kind(kind) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The create function has no parameter for an outer object, so aggregation is refused
        // before anything is made.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_kind.create(iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        ServerState::LockServer(lock);
        return S_OK;
    }

private:
    const ServerClass &m_kind;
};

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Windows calls this while it loads the DLL, before COM or regsvr32 can reach another
        // entry point, so the handle is in place for whatever later asks for the server's path.
        ServerState::SetHandle(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ServerClass &kind : Classes()) {
        if (kind.id != id)
            continue;
        return Allocating([&] {
            auto *factory = new ClassFactory(kind);
            const HRESULT result = factory->QueryInterface(iid, object);
            // Gives up this function's own reference. After a success the one that QueryInterface
            // added keeps the factory alive for the caller; after E_NOINTERFACE none is left and
            // *object is null.
            factory->Release();
            return result;
        });
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return ServerState::InUse() ? S_FALSE : S_OK;
}

HRESULT STDAPICALLTYPE DllRegisterServer()
{
    return Allocating([] { return Registration::Register(Registration::Scope::Machine); });
}

HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    return Allocating([] { return Registration::Unregister(Registration::Scope::Machine); });
}

// regsvr32 /n /i:user registers for the user alone, without an administrator; /i alone, or
// any other text, for the machine.
HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine)
{
    return Allocating([&] {
        // Blanks around the word and its case do not matter: " User " gives the user's scope,
        // while a null command line, an empty one or "users" gives the machine's. Uninstalling
        // takes its scope from the same text, so the word has to be given again to address the
        // user's registration.
        const bool user =
            commandLine && QString::fromWCharArray(commandLine)
                                   .trimmed()
                                   .compare(QLatin1String("user"), Qt::CaseInsensitive) == 0;
        const Registration::Scope scope =
            user ? Registration::Scope::User : Registration::Scope::Machine;
        return install ? Registration::Register(scope) : Registration::Unregister(scope);
    });
}

} // extern "C"
