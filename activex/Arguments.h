#pragma once

#include <ocidl.h>
#include <olectl.h>

// The arguments and results of a vtable call as automation's values, so that the vtable
// reaches a member by the same road as IDispatch.
namespace KorvaleAddin::ActiveX {

/// Arguments of a vtable call as automation's values: the value itself, or a reference to
/// the caller's variable where the member changes it.
inline VARIANT In(BSTR text)
{
    VARIANT variant;
    V_VT(&variant) = VT_BSTR;
    V_BSTR(&variant) = text;
    return variant;
}
inline VARIANT In(short number)
{
    VARIANT variant;
    V_VT(&variant) = VT_I2;
    V_I2(&variant) = number;
    return variant;
}
inline VARIANT In(OLE_COLOR color)
{
    VARIANT variant;
    V_VT(&variant) = VT_UI4;
    V_UI4(&variant) = color;
    return variant;
}
inline VARIANT In(IFontDisp *font)
{
    VARIANT variant;
    V_VT(&variant) = VT_DISPATCH;
    V_DISPATCH(&variant) = font;
    return variant;
}
inline VARIANT Ref(BSTR *text)
{
    VARIANT variant;
    V_VT(&variant) = VT_BYREF | VT_BSTR;
    V_BSTRREF(&variant) = text;
    return variant;
}
inline VARIANT Ref(VARIANT_BOOL *flag)
{
    VARIANT variant;
    V_VT(&variant) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&variant) = flag;
    return variant;
}
/// An optional argument: left out when the caller passes none.
inline VARIANT Ref(VARIANT *value)
{
    VARIANT variant;
    if (!value || (V_VT(value) == VT_ERROR && V_ERROR(value) == DISP_E_PARAMNOTFOUND)) {
        V_VT(&variant) = VT_ERROR;
        V_ERROR(&variant) = DISP_E_PARAMNOTFOUND;
        return variant;
    }
    V_VT(&variant) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&variant) = value;
    return variant;
}

/// A result of a vtable call into out, in out's type; the result is taken over.
HRESULT Out(VARIANT &result, BSTR *out);
HRESULT Out(VARIANT &result, short *out);
HRESULT Out(VARIANT &result, double *out);
HRESULT Out(VARIANT &result, OLE_COLOR *out);
HRESULT Out(VARIANT &result, IFontDisp **out);

} // namespace KorvaleAddin::ActiveX
