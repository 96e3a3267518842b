#pragma once

#include <QList>
#include <ocidl.h>

namespace KorvaleAddin::ActiveX {

/**
 * One outgoing interface of a control that containers advise: the change notices
 * (IPropertyNotifySink) or the event interface. It lives as long as the control object that
 * holds it, whose references it shares.
 */
class ConnectionPoint final : public IConnectionPoint
{
public:
    ConnectionPoint(IConnectionPointContainer &container, REFIID sink);
    ConnectionPoint(const ConnectionPoint &) = delete;
    ConnectionPoint &operator=(const ConnectionPoint &) = delete;
    ~ConnectionPoint();

    const IID &Sink() const { return m_sink; }
    /// Calls tell with each sink advised when the call began, held while it is told; a sink
    /// that an earlier one unadvised meanwhile is left out.
    template <typename Tell> void Notify(Tell tell)
    {
        const QList<std::pair<DWORD, IUnknown *>> advised = m_sinks;
        for (const auto &[cookie, sink] : advised) {
            if (!m_sinks.contains(std::pair(cookie, sink)))
                continue;
            sink->AddRef();
            tell(sink);
            sink->Release();
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID *iid) override;
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer **container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown *sink, DWORD *cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections **connections) override;

private:
    IConnectionPointContainer &m_container;
    const IID &m_sink;
    QList<std::pair<DWORD, IUnknown *>> m_sinks;
    DWORD m_nextCookie = 1;
};

} // namespace KorvaleAddin::ActiveX
