#pragma once

#include "ServerState.h"

#include <windows.h>

namespace KorvaleAddin::ActiveX {

/**
 * The life of one of the server's COM objects: it holds one reference when it is made, goes
 * at its last Release, and keeps the server loaded while it lives. An object's AddRef and
 * Release are Add and Drop.
 */
class ReferenceCount
{
public:
    ReferenceCount(const ReferenceCount &) = delete;
    ReferenceCount &operator=(const ReferenceCount &) = delete;

protected:
    ReferenceCount() { ServerState::Lock(); }
    virtual ~ReferenceCount() { ServerState::Unlock(); }

    ULONG Add() { return ++m_references; }
    ULONG Drop()
    {
        const ULONG left = --m_references;
        if (left == 0) {
            // A reference taken and given back while the object goes (by a container it
            // tells that it leaves) must not make it go twice.
            m_references = kGoing;
            delete this;
        }
        return left;
    }
    ULONG References() const { return m_references; }

private:
    static constexpr ULONG kGoing = 1UL << 30;
    ULONG m_references = 1;
};

} // namespace KorvaleAddin::ActiveX
