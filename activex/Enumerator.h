#pragma once

#include "Failures.h"
#include "ReferenceCount.h"

#include <QList>
#include <ocidl.h>

namespace KorvaleAddin::ActiveX {

/// The object an enumerated item holds a reference to.
inline IUnknown *Held(IConnectionPoint *point)
{
    return point;
}
inline IUnknown *Held(const CONNECTDATA &connection)
{
    return connection.pUnk;
}

/**
 * A COM enumerator (IEnumConnectionPoints, IEnumConnections) over the items it was given:
 * it holds a reference to each while it lives and hands out one more with each item that
 * Next returns, as the caller is to release it.
 */
template <typename Interface, typename Item>
class Enumerator final : public Interface, private ReferenceCount
{
public:
    Enumerator(REFIID iid, QList<Item> items, qsizetype position = 0)
        : m_iid(iid), m_items(std::move(items)), m_position(position)
    {
        for (const Item &item : m_items)
            Held(item)->AddRef();
    }
    ~Enumerator() override
    {
        for (const Item &item : m_items)
            Held(item)->Release();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != m_iid)
            return E_NOINTERFACE;
        *object = static_cast<Interface *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Item *items, ULONG *fetched) override
    {
        // Only a call for one item may leave out the count fetched.
        if (!items || (count != 1 && !fetched))
            return E_POINTER;
        ULONG given = 0;
        for (; given < count && m_position < m_items.size(); ++given) {
            items[given] = m_items[m_position++];
            Held(items[given])->AddRef();
        }
        if (fetched)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        const auto left = ULONG(m_items.size() - m_position);
        m_position += qMin(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_position = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(Interface **copy) override
    {
        if (!copy)
            return E_POINTER;
        *copy = nullptr;
        return Allocating([&] {
            *copy = new Enumerator(m_iid, m_items, m_position);
            return S_OK;
        });
    }

private:
    const IID &m_iid;
    const QList<Item> m_items;
    qsizetype m_position;
};

} // namespace KorvaleAddin::ActiveX
