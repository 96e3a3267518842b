#include "Failures.h"

#include <olectl.h>

namespace KorvaleAddin::ActiveX {

namespace {

LPOLESTR Chars(const QString &text)
{
    return const_cast<LPOLESTR>(reinterpret_cast<const wchar_t *>(text.utf16()));
}

} // namespace

HRESULT ResultOf(const Error &error)
{
    const int number = error.number();
    // The code field of an HRESULT is 16 bits wide: 7 gives 0x800A0007, while zero, a negative
    // number or 65536 gives E_FAIL.
    return number > 0 && number <= 0xFFFF ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number)
                                          : E_FAIL;
}

HRESULT Failed(HRESULT code, const QString &description, REFGUID raisedBy, const QString &source)
{
    ICreateErrorInfo *creating = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&creating))) {
        creating->SetGUID(raisedBy);
        creating->SetSource(Chars(source));
        creating->SetDescription(Chars(description));
        IErrorInfo *info = nullptr;
        if (SUCCEEDED(creating->QueryInterface(IID_IErrorInfo, reinterpret_cast<void **>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        creating->Release();
    }
    return code;
}

HRESULT Failed(const Error &error, REFGUID raisedBy, const QString &source)
{
    return Failed(ResultOf(error), error.description(), raisedBy, source);
}

} // namespace KorvaleAddin::ActiveX
