// A portable launcher that carries the controls in its own folder: its manifest names the
// server's side-by-side assembly, and nothing is registered. It makes the page by ProgID
// and calls a member by name; it prints what it got and ends with 0 when that is right.

#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <string>

int wmain()
{
    CoInitialize(nullptr);
    CLSID id = {};
    if (FAILED(CLSIDFromProgID(L"KorvaleAddin.TaLmIrE", &id))) {
        std::puts("side by side: the ProgID KorvaleAddin.TaLmIrE is not known");
        return 1;
    }
    IDispatch *page = nullptr;
    const HRESULT made = CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                          reinterpret_cast<void **>(&page));
    if (FAILED(made)) {
        std::printf("side by side: the page was not made (0x%08lx)\n", made);
        return 1;
    }
    DISPID member = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(L"ComLineBeforeMap");
    DISPPARAMS none = {};
    VARIANT result;
    VariantInit(&result);
    const bool called =
        SUCCEEDED(page->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &member)) &&
        SUCCEEDED(page->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                               &result, nullptr, nullptr)) &&
        V_VT(&result) == VT_BSTR;
    const std::wstring line = called ? std::wstring(V_BSTR(&result)) : std::wstring();
    std::printf("side by side: ComLineBeforeMap gave \"%ls\"\n", line.c_str());
    VariantClear(&result);
    page->Release();
    return line == L"+set b_skill  1" ? 0 : 1;
}
