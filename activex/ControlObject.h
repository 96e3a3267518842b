#pragma once

#include "Arguments.h"
#include "Automation.h"
#include "Classes.h"
#include "ConnectionPoint.h"
#include "Enumerator.h"
#include "Module.h"
#include "Persistence.h"
#include "PlacedControl.h"
#include "ReferenceCount.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>

#include <array>
#include <memory>
#include <ocidl.h>
#include <olectl.h>

namespace KorvaleAddin::ActiveX {

/**
 * A control of the library as a COM object: its dual interface Dual, errors through error
 * information, the class information that names its event interface, its saved properties
 * in a container's property bag or stream, and change notices that make the container save
 * again, and its place in the container's window (PlacedControl). The control is a widget
 * of the Qt application that runs in the host; the object owns it.
 *
 * A class derives from it and implements Dual's vtable members each by one call of Method,
 * Function, Get or Let, which reach the member through the same call by name as IDispatch.
 */
template <typename Dual>
class ControlObject : public Dual,
                      public ISupportErrorInfo,
                      public IProvideClassInfo2,
                      public IPersistPropertyBag,
                      public IPersistStreamInit,
                      public IConnectionPointContainer,
                      public PlacedControl,
                      private ReferenceCount
{
public:
    ControlObject(const ServerClass &kind, REFIID dual, const IID &events)
        : PlacedControl(kind.id), m_kind(kind), m_dual(dual), m_events(events),
          m_notices(*this, IID_IPropertyNotifySink), m_eventSinks(*this, events)
    {
    }

    /// Makes the control and the member table; false when either cannot be had.
    bool Start()
    {
        ITypeInfo *info = Module::TypeInfo(m_dual);
        if (!info)
            return false;
        m_automation = std::make_unique<Automation>(info, ProgId());
        info->Release();
        try {
            m_control.reset(CreateControl(ProgId(), &Site()));
        } catch (const Error &) {
            return false;
        }
        Site().resize(m_control->size());
        QObject::connect(m_control.get(), &HostedControl::propertyChanged, m_control.get(),
                         [this](const QString &name) { PropertyChanged(name); });
        return true;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_dual)
            *object = static_cast<Dual *>(this);
        else if (iid == IID_ISupportErrorInfo)
            *object = static_cast<ISupportErrorInfo *>(this);
        else if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
            *object = static_cast<IProvideClassInfo2 *>(this);
        else if (iid == IID_IPersistPropertyBag)
            *object = static_cast<IPersistPropertyBag *>(this);
        else if (iid == IID_IPersistStreamInit)
            *object = static_cast<IPersistStreamInit *>(this);
        else if (iid == IID_IPersist)
            *object = static_cast<IPersistPropertyBag *>(this);
        else if (iid == IID_IConnectionPointContainer)
            *object = static_cast<IConnectionPointContainer *>(this);
        else if (iid == IID_IOleObject)
            *object = static_cast<IOleObject *>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
            *object = static_cast<IOleInPlaceObject *>(this);
        else if (iid == IID_IOleInPlaceActiveObject)
            *object = static_cast<IOleInPlaceActiveObject *>(this);
        else if (iid == IID_IViewObject || iid == IID_IViewObject2)
            *object = static_cast<IViewObject2 *>(this);
        else if (iid == IID_IOleControl)
            *object = static_cast<IOleControl *>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return Module::TypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo **info) override
    {
        return Module::DispatchTypeInfo(m_dual, index, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *names, UINT count, LCID,
                                            DISPID *ids) override
    {
        return m_automation->IdsOfNames(names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override
    {
        return m_automation->Invoke(*m_control, id, flags, params, result, exception,
                                    argumentError);
    }

    // ISupportErrorInfo
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == m_dual ? S_OK : S_FALSE;
    }

    // IProvideClassInfo2
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo **info) override
    {
        if (!info)
            return E_POINTER;
        *info = Module::TypeInfo(m_kind.id);
        return *info ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID *id) override
    {
        if (!id)
            return E_POINTER;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *id = m_events;
        return S_OK;
    }

    // IPersistPropertyBag and IPersistStreamInit: the control's saved properties. A control
    // placed for the first time (InitNew) sets itself up as a new instance.
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID *id) override
    {
        if (!id)
            return E_POINTER;
        *id = m_kind.id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InitNew() override
    {
        m_control->InitProperties();
        m_dirty = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Load(IPropertyBag *bag, IErrorLog *log) override
    {
        return bag ? Loaded(Persistence::Load(*m_control, *bag, log)) : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag *bag, BOOL clearDirty, BOOL) override
    {
        return bag ? Saved(Persistence::Save(*m_control, *bag), clearDirty) : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override
    {
        return stream ? Loaded(Persistence::Load(*m_control, *stream)) : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL clearDirty) override
    {
        return stream ? Saved(Persistence::Save(*m_control, *stream), clearDirty) : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER *size) override
    {
        if (!size)
            return E_POINTER;
        *size = Persistence::SizeMax(*m_control);
        return S_OK;
    }

    // IConnectionPointContainer: change notices and the event interface.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **points) override
    {
        if (!points)
            return E_POINTER;
        *points = new Enumerator<IEnumConnectionPoints, IConnectionPoint *>(
            IID_IEnumConnectionPoints, {&m_notices, &m_eventSinks});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint **point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        for (ConnectionPoint *candidate : {&m_notices, &m_eventSinks}) {
            if (candidate->Sink() == iid) {
                *point = candidate;
                candidate->AddRef();
                return S_OK;
            }
        }
        return CONNECT_E_NOCONNECTION;
    }

protected:
    template <typename... Args> HRESULT Method(const wchar_t *name, Args... args)
    {
        std::array<VARIANT, sizeof...(Args) + 1> values = {args..., VARIANT()};
        return m_automation->Call(*m_control, name, INVOKE_FUNC, values.data(), sizeof...(Args),
                                  nullptr);
    }
    template <typename T> HRESULT Function(const wchar_t *name, T *out)
    {
        return Result(name, INVOKE_FUNC, out);
    }
    template <typename T> HRESULT Get(const wchar_t *name, T *out)
    {
        return Result(name, INVOKE_PROPERTYGET, out);
    }
    HRESULT Let(const wchar_t *name, VARIANT value)
    {
        return m_automation->Call(*m_control, name, INVOKE_PROPERTYPUT, &value, 1, nullptr);
    }

private:
    QString ProgId() const { return QStringLiteral("KorvaleAddin.") + QLatin1String(m_kind.name); }

    template <typename T> HRESULT Result(const wchar_t *name, INVOKEKIND kind, T *out)
    {
        if (!out)
            return E_POINTER;
        VARIANT result;
        VariantInit(&result);
        const HRESULT called = m_automation->Call(*m_control, name, kind, nullptr, 0, &result);
        if (FAILED(called))
            return called;
        return Out(result, out);
    }

    HRESULT Loaded(HRESULT loaded)
    {
        if (SUCCEEDED(loaded))
            m_dirty = false;
        return loaded;
    }
    HRESULT Saved(HRESULT saved, BOOL clearDirty)
    {
        if (SUCCEEDED(saved) && clearDirty)
            m_dirty = false;
        return saved;
    }

    /// Tells the advised containers that the saved property name changed, so they save again.
    void PropertyChanged(const QString &name)
    {
        m_dirty = true;
        DISPID id = DISPID_UNKNOWN;
        auto *names = const_cast<LPOLESTR>(reinterpret_cast<const wchar_t *>(name.utf16()));
        if (FAILED(m_automation->IdsOfNames(&names, 1, &id)))
            return;
        for (IUnknown *sink : m_notices.Sinks())
            static_cast<IPropertyNotifySink *>(sink)->OnChanged(id);
    }

    const ServerClass &m_kind;
    const IID &m_dual;
    const IID &m_events;
    bool m_dirty = false;
    ConnectionPoint m_notices;
    ConnectionPoint m_eventSinks;
    std::unique_ptr<Automation> m_automation;
    std::unique_ptr<HostedControl> m_control;
};

/// A new object of Object as the interface iid, for a class factory.
template <typename Object> HRESULT Create(REFIID iid, void **object)
{
    Module::EnsureApplication();
    auto *made = new Object;
    const HRESULT result = made->Start() ? made->QueryInterface(iid, object) : E_FAIL;
    made->Release();
    return result;
}

} // namespace KorvaleAddin::ActiveX
