/*
 * Keeps the list of advised sinks, each under a cookie counted up from 1 and with one reference
 * held from Advise until Unadvise or the destructor. The point has no reference count of its own:
 * AddRef and Release go to the container, so a client holding only the point keeps the whole
 * control alive.
 */
#include "ConnectionPoint.h"

#include "Enumerator.h"
#include "Failures.h"

#include <olectl.h>

namespace KorvaleAddin::ActiveX {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer &container, REFIID sink)
    : m_container(container), m_sink(sink)
{
}

ConnectionPoint::~ConnectionPoint()
{
    for (const auto &[cookie, sink] : m_sinks)
        sink->Release();
}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint *>(this);
    AddRef();
    return S_OK;
}

ULONG ConnectionPoint::AddRef()
{
    return m_container.AddRef();
}

ULONG ConnectionPoint::Release()
{
    return m_container.Release();
}

HRESULT ConnectionPoint::GetConnectionInterface(IID *iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_sink;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer **container)
{
    if (!container)
        return E_POINTER;
    *container = &m_container;
    m_container.AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown *sink, DWORD *cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    // An event interface is a dispinterface: its sinks are reached through IDispatch.
    IUnknown *taken = nullptr;
    // An event sink may answer to IDispatch alone, but a change notice sink must offer
    // IPropertyNotifySink itself, because it is called through that interface's vtable.
    const bool events = m_sink != IID_IPropertyNotifySink;
    if (FAILED(sink->QueryInterface(m_sink, reinterpret_cast<void **>(&taken))) &&
        (!events || FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&taken)))))
        return CONNECT_E_CANNOTCONNECT;
    const HRESULT advised = Allocating([&] {
        // The reference that QueryInterface gave is the one the list keeps, so no further AddRef
        // is needed.
        m_sinks.append({m_nextCookie, taken});
        return S_OK;
    });
    if (FAILED(advised)) {
        // The list did not take the sink, so its reference is given back; the cookie stays 0 and
        // its number is not used up.
        taken->Release();
        return advised;
    }
    *cookie = m_nextCookie++;
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    for (qsizetype i = 0; i < m_sinks.size(); ++i) {
        if (m_sinks[i].first != cookie)
            continue;
        // The sink leaves the list before it is released, since releasing it may run its code and
        // call back into this object. Notify also relies on this to leave out a sink unadvised
        // meanwhile.
        IUnknown *sink = m_sinks.takeAt(i).second;
        sink->Release();
        return S_OK;
    }
    // Also the answer when the same cookie is unadvised a second time.
    return CONNECT_E_NOCONNECTION;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections **connections)
{
    if (!connections)
        return E_POINTER;
    *connections = nullptr;
    return Allocating([&] {
        QList<CONNECTDATA> advised;
        for (const auto &[cookie, sink] : m_sinks)
            advised.append({sink, cookie});
        *connections =
            new Enumerator<IEnumConnections, CONNECTDATA>(IID_IEnumConnections, std::move(advised));
        return S_OK;
    });
}

} // namespace KorvaleAddin::ActiveX
