#pragma once

#include "Arguments.h"
#include "Automation.h"
#include "ConnectionPoint.h"
#include "Enumerator.h"
#include "Failures.h"
#include "Persistence.h"
#include "PlacedControl.h"
#include "ReferenceCount.h"
#include "ServerClasses.h"
#include "ServerState.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>

#include <QApplication>
#include <array>
#include <functional>
#include <memory>
#include <ocidl.h>
#include <olectl.h>
#include <optional>
#include <span>

namespace KorvaleAddin::ActiveX {

/**
 * A control of the library as a COM object: its dual interface Dual, errors through error
 * information, the class information that names its event interface, its saved properties
 * in a container's property bag or stream, and change notices that make the container save
 * again, and its place in the container's window (PlacedControl). The control is a widget
 * of the Qt application that runs in the host; the object owns it.
 *
 * The class that the contract makes for each control (ControlVtables.h) derives from it and
 * implements Dual's vtable members each by one call of Call or Read with the member's place,
 * which reach the member through the same call by name as IDispatch.
 *
 * Every call from outside that runs the control's code holds the object meanwhile, so that
 * a container that lets go of it from inside the call (answering a change notice) does not
 * pull it away under the call, and what that code throws comes back as a failing HRESULT
 * with error information (Entry).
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
    /// contract: the members of Dual, in its vtable's order.
    ControlObject(const ServerClass &kind, REFIID dual, const IID &events,
                  std::span<const Contract::Member> contract)
        : PlacedControl(kind.id), m_kind(kind), m_dual(dual), m_events(events),
          m_contract(contract), m_notices(*this, IID_IPropertyNotifySink),
          m_eventSinks(*this, events)
    {
    }
    ~ControlObject() override
    {
        // Out of the container while the object is still whole: the container may call it
        // back as it learns that the control leaves.
        LeaveContainer();
        m_control.reset();
    }

    /// Makes the control and the member table; false when either cannot be had.
    bool Start()
    {
        ITypeInfo *info = ServerState::TypeInfo(m_dual);
        if (!info)
            return false;
        const std::optional<Error> failed = Raised([&] {
            m_automation = std::make_unique<Automation>(m_contract, info, ProgId());
            m_control.reset(CreateControl(ProgId(), &Site()));
            Site().resize(m_control->size());
            QObject::connect(m_control.get(), &HostedControl::propertyChanged, m_control.get(),
                             [this](const QString &name) { PropertyChanged(name); });
        });
        info->Release();
        return !failed;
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
        return ServerState::TypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo **info) override
    {
        return ServerState::DispatchTypeInfo(m_dual, index, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID,
                                            DISPID *ids) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (!names || !ids)
            return E_POINTER;
        return m_automation->IdsOfNames(names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return Entry([&] {
            return m_automation->Invoke(*m_control, id, flags, params, result, exception,
                                        argumentError);
        });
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
        *info = ServerState::TypeInfo(m_kind.id);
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
        return Entry([&] {
            m_control->InitProperties();
            m_dirty = false;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Load(IPropertyBag *bag, IErrorLog *log) override
    {
        if (!bag)
            return E_POINTER;
        return Entry([&] {
            Persistence::Load(*m_control, *bag, log, *m_automation);
            m_dirty = false;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag *bag, BOOL clearDirty, BOOL) override
    {
        if (!bag)
            return E_POINTER;
        return Entry([&] { return Saved(Persistence::Save(*m_control, *bag), clearDirty); });
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override
    {
        if (!stream)
            return E_POINTER;
        return Entry([&] {
            Persistence::Load(*m_control, *stream);
            m_dirty = false;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL clearDirty) override
    {
        if (!stream)
            return E_POINTER;
        return Entry([&] { return Saved(Persistence::Save(*m_control, *stream), clearDirty); });
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER *size) override
    {
        if (!size)
            return E_POINTER;
        return Entry([&] {
            *size = Persistence::SizeMax(*m_control);
            return S_OK;
        });
    }

    // IConnectionPointContainer: change notices and the event interface.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **points) override
    {
        if (!points)
            return E_POINTER;
        *points = nullptr;
        return Allocating([&] {
            *points = new Enumerator<IEnumConnectionPoints, IConnectionPoint *>(
                IID_IEnumConnectionPoints, {&m_notices, &m_eventSinks});
            return S_OK;
        });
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
    /// Calls the member at place of the vtable with args, in its own order.
    template <typename... Args> HRESULT Call(int place, Args... args)
    {
        std::array<VARIANT, sizeof...(Args) + 1> values = {args..., VARIANT()};
        return Entry([&] {
            return m_automation->Call(*m_control, place, values.data(), sizeof...(Args), nullptr);
        });
    }
    /// As Call, for a member with a result, which comes into out in out's type.
    template <typename T, typename... Args> HRESULT Read(int place, T *out, Args... args)
    {
        if (!out)
            return E_POINTER;
        std::array<VARIANT, sizeof...(Args) + 1> values = {args..., VARIANT()};
        return Entry([&] {
            VARIANT result;
            VariantInit(&result);
            const HRESULT called =
                m_automation->Call(*m_control, place, values.data(), sizeof...(Args), &result);
            if (FAILED(called))
                return called;
            return Out(result, out);
        });
    }

    HRESULT Held(const std::function<HRESULT()> &work) override { return Entry(work); }
    bool Dirty() const override { return m_dirty; }

private:
    /// Runs work as one call from outside (see the class).
    template <typename Work> HRESULT Entry(Work &&work)
    {
        AddRef();
        const HRESULT result =
            Guarded(m_automation->Interface(), m_automation->Source(), std::forward<Work>(work));
        Release();
        return result;
    }

    QString ProgId() const { return QStringLiteral("KorvaleAddin.") + QLatin1String(m_kind.name); }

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
        AddRef();
        m_notices.Notify(
            [id](IUnknown *sink) { static_cast<IPropertyNotifySink *>(sink)->OnChanged(id); });
        // The notice comes from inside the control (a member, or the user's edit): were this
        // the last reference, the object would go under the control's own code. It then goes
        // once the event loop runs again.
        if (References() > 1)
            Release();
        else
            QMetaObject::invokeMethod(
                qApp, [this] { Release(); }, Qt::QueuedConnection);
    }

    const ServerClass &m_kind;
    const IID &m_dual;
    const IID &m_events;
    std::span<const Contract::Member> m_contract;
    bool m_dirty = false;
    ConnectionPoint m_notices;
    ConnectionPoint m_eventSinks;
    std::unique_ptr<Automation> m_automation;
    std::unique_ptr<HostedControl> m_control;
};

/// A new object of Object as the interface iid, for a class factory.
template <typename Object> HRESULT Create(REFIID iid, void **object)
{
    HRESULT hosting = S_OK;
    Object *made = nullptr;
    const std::optional<Error> failed = Raised([&] {
        hosting = ServerState::EnsureApplication();
        if (SUCCEEDED(hosting))
            made = new Object;
    });
    if (failed)
        return ResultOf(*failed);
    if (FAILED(hosting))
        return hosting;
    const HRESULT result = made->Start() ? made->QueryInterface(iid, object) : E_FAIL;
    made->Release();
    return result;
}

} // namespace KorvaleAddin::ActiveX
