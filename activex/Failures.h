#pragma once

#include <KorvaleAddin/Error.h>

#include <QString>
#include <new>
#include <oaidl.h>
#include <optional>

// How a failure inside the server reaches a COM caller: as a failing HRESULT with error
// information, never as a C++ exception, which would end the host's process.
namespace KorvaleAddin::ActiveX {

/// Error numbers that automation raises and the library does not.
namespace AutomationError {
enum : int {
    OutOfMemory = 7,
    InternalError = 51,
    InvalidUseOfNull = 94,
};
}

/// The failure code that carries error's number: the control facility's, as scripts read it
/// (75 is 0x800A004B, which a script shows as Err.Number 75).
HRESULT ResultOf(const Error &error);

/// Hands description to the calling thread's error information, as raised by the interface
/// raisedBy of source, and returns code.
HRESULT Failed(HRESULT code, const QString &description, REFGUID raisedBy, const QString &source);
/// Hands error to the calling thread's error information, as raised by the interface raisedBy of
/// source (a ProgID such as "KorvaleAddin.TaLmIrE"), and returns ResultOf(error).
HRESULT Failed(const Error &error, REFGUID raisedBy, const QString &source);

/// Runs work; what it throws comes back as an Error: the library's own as it is, any other
/// exception as the failure it stands for (out of memory, or an internal error).
template <typename Work> std::optional<Error> Raised(Work &&work)
{
    try {
        work();
        return std::nullopt;
    } catch (const Error &error) {
        return error;
    } catch (const std::bad_alloc &) {
        return Error(AutomationError::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception &exception) {
        return Error(AutomationError::InternalError,
                     QStringLiteral("Internal error: %1").arg(QString::fromUtf8(exception.what())));
    } catch (...) {
        return Error(AutomationError::InternalError, QStringLiteral("Internal error"));
    }
}

/// The HRESULT that work returns, or its failure with error information (Failed).
template <typename Work> HRESULT Guarded(REFGUID raisedBy, const QString &source, Work &&work)
{
    HRESULT result = S_OK;
    const std::optional<Error> error = Raised([&] { result = work(); });
    return error ? Failed(*error, raisedBy, source) : result;
}

/// The HRESULT that work returns, for a call that only allocates (an enumerator, a
/// connection, a class factory, registry keys): E_OUTOFMEMORY when memory runs out.
template <typename Work> HRESULT Allocating(Work &&work) noexcept
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace KorvaleAddin::ActiveX
