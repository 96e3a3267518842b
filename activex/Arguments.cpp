#include "Arguments.h"

namespace KorvaleAddin::ActiveX {

namespace {

/// result in type, or the conversion's failure with result cleared.
HRESULT Converted(VARIANT &result, VARTYPE type)
{
    const HRESULT converted = VariantChangeType(&result, &result, 0, type);
    if (FAILED(converted))
        VariantClear(&result);
    return converted;
}

} // namespace

HRESULT Out(VARIANT &result, BSTR *out)
{
    const HRESULT converted = Converted(result, VT_BSTR);
    if (SUCCEEDED(converted))
        *out = V_BSTR(&result); // the caller's now
    return converted;
}

HRESULT Out(VARIANT &result, short *out)
{
    const HRESULT converted = Converted(result, VT_I2);
    if (SUCCEEDED(converted))
        *out = V_I2(&result);
    return converted;
}

HRESULT Out(VARIANT &result, double *out)
{
    const HRESULT converted = Converted(result, VT_R8);
    if (SUCCEEDED(converted))
        *out = V_R8(&result);
    return converted;
}

HRESULT Out(VARIANT &result, OLE_COLOR *out)
{
    // A colour comes as its 32 bits in a signed number: taken as they are.
    if (V_VT(&result) == VT_I4) {
        *out = OLE_COLOR(V_I4(&result));
        return S_OK;
    }
    const HRESULT converted = Converted(result, VT_UI4);
    if (SUCCEEDED(converted))
        *out = V_UI4(&result);
    return converted;
}

HRESULT Out(VARIANT &result, IFontDisp **out)
{
    *out = nullptr;
    HRESULT found = DISP_E_TYPEMISMATCH;
    if (V_VT(&result) == VT_DISPATCH && V_DISPATCH(&result))
        found = V_DISPATCH(&result)->QueryInterface(IID_IFontDisp, reinterpret_cast<void **>(out));
    VariantClear(&result);
    return found;
}

} // namespace KorvaleAddin::ActiveX
