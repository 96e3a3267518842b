// The server's classes: the two controls and the choice of who answers message boxes.

#include "ServerClasses.h"
#include "ControlObject.h"

#include <initguid.h> // the ids of the interfaces' header are defined here

#include "KorvaleAddin_h.h"

#include "ControlVtables.h"

#include <KorvaleAddin/ControlHosting.h>

namespace KorvaleAddin::ActiveX {

namespace {

// The toolbox pictures in the server's resources.
constexpr int kTaLmIrEBitmap = 1;
constexpr int kNumberBoxBitmap = 2;

// Declared ahead because class entry and object need each other: the object's constructor passes
// the entry to its base, and the entry's Create needs the object's complete type. Without extern,
// a const with no initializer would not compile.
extern const ServerClass kTaLmIrEClass;
extern const ServerClass kNumberBoxClass;

class TaLmIrEObject final : public TaLmIrEVtable
{
public:
    TaLmIrEObject() : TaLmIrEVtable(kTaLmIrEClass) {}
};

class NumberBoxObject final : public KorvaleNumberBoxVtable
{
public:
    NumberBoxObject() : KorvaleNumberBoxVtable(kNumberBoxClass) {}
};

/// Who answers the library's message boxes, for the whole host: not a control, so its one
/// property is served by its type information alone.
class MessageAnsweringObject final : public IMessageAnswering, private ReferenceCount
{
public:
    // m_info is still null when Start failed or was not called, so the release is conditional.
    ~MessageAnsweringObject()
    {
        if (m_info)
            m_info->Release();
    }

    bool Start()
    {
        // TypeInfo hands over a reference, which this object keeps for life and its destructor
        // releases. GetIDsOfNames and Invoke rely on m_info, so the object is ready for scripts
        // only once Start has returned true.
        m_info = ServerState::TypeInfo(IID_IMessageAnswering);
        return m_info != nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IMessageAnswering)
            return E_NOINTERFACE;
        *object = static_cast<IMessageAnswering *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return ServerState::TypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo **info) override
    {
        return ServerState::DispatchTypeInfo(IID_IMessageAnswering, index, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID,
                                            DISPID *ids) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return DispGetIDsOfNames(m_info, names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        // DispInvoke looks id up in m_info and calls the matching method, get_Unattended or
        // put_Unattended, through the vtable that the type information describes. The pointer
        // therefore has to be the IMessageAnswering one.
        return DispInvoke(static_cast<IMessageAnswering *>(this), m_info, id, flags, params, result,
                          exception, argumentError);
    }

    HRESULT STDMETHODCALLTYPE get_Unattended(VARIANT_BOOL *value) override
    {
        if (!value)
            return E_POINTER;
        *value = s_unattended ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Unattended(VARIANT_BOOL value) override
    {
        // Whatever is not 0 counts as true: after a caller passes 1, get_Unattended answers
        // VARIANT_TRUE, which is -1. The flag is static, so a second object of this class reports
        // what the first one set.
        s_unattended = value != VARIANT_FALSE;
        SetMessageAnswering(s_unattended ? MessageAnswering::Unattended : MessageAnswering::ByUser);
        return S_OK;
    }

private:
    // The choice is the whole host's, as the library's answering is.
    static inline bool s_unattended = false;
    ITypeInfo *m_info = nullptr;
};

const ServerClass kTaLmIrEClass = {CLSID_TaLmIrE, "TaLmIrE",      L"TaLmIrE Control",
                                   true,          kTaLmIrEBitmap, Create<TaLmIrEObject>};
const ServerClass kNumberBoxClass = {
    CLSID_KorvaleNumberBox, "KorvaleNumberBox",     L"KorvaleNumberBox Control", true,
    kNumberBoxBitmap,       Create<NumberBoxObject>};
const ServerClass kMessageAnsweringClass = {
    CLSID_MessageAnswering,        "MessageAnswering", L"KorvaleAddin message answering", false, 0,
    Create<MessageAnsweringObject>};
// Holds copies of the entries, so they have to be defined above it: initialization within a file
// follows the order of definition. Factories refer to these copies, while the control objects hand
// their bases the separate entries, so entries are to be compared by id and not by address.
const ServerClass kClasses[] = {kTaLmIrEClass, kNumberBoxClass, kMessageAnsweringClass};

} // namespace

std::span<const ServerClass> Classes()
{
    return kClasses;
}

} // namespace KorvaleAddin::ActiveX
