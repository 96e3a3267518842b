// A launcher in C++ that uses the page through COM alone: no Qt and no library header, only
// the interfaces' header that widl (or MIDL) makes from KorvaleAddin.idl. It prints the
// launch texts, then an error as a launcher meets one.
//
// activex_host GAME_FOLDER

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <initguid.h>

#include "KorvaleAddin_h.h"

namespace {

/// The description of the error that the last failed call left.
void PrintError(HRESULT failed)
{
    IErrorInfo *info = nullptr;
    BSTR description = nullptr;
    if (GetErrorInfo(0, &info) == S_OK) {
        info->GetDescription(&description);
        info->Release();
    }
    std::wprintf(L"error %d: %ls\n", HRESULT_CODE(failed), description ? description : L"");
    SysFreeString(description);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: activex_host GAME_FOLDER\n", stderr);
        return 2;
    }
    SetCurrentDirectoryW(argv[1]); // the mod folders are taken relative to it
    CoInitialize(nullptr);
    _TaLmIrE *page = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TaLmIrE, nullptr, CLSCTX_INPROC_SERVER, IID__TaLmIrE,
                                reinterpret_cast<void **>(&page)))) {
        std::fputs("The page is not registered: regsvr32 KorvaleAddin.ocx\n", stderr);
        return 1;
    }
    BSTR mod = SysAllocString(L"Talmire");
    page->put_MODDir(mod);
    HRESULT result = page->LoadData();
    BSTR line = nullptr;
    if (SUCCEEDED(result))
        result = page->ComLineBeforeMap(&line);
    if (SUCCEEDED(result))
        std::wprintf(L"command line: %ls\n", line);
    else
        PrintError(result);
    SysFreeString(line);

    // An index outside the list: the call fails with the page's own error number, 5.
    BSTR item = SysAllocString(L"Arena");
    VARIANT index;
    V_VT(&index) = VT_I4;
    V_I4(&index) = 7;
    result = page->AddItem(&item, &index);
    if (FAILED(result))
        PrintError(result);
    SysFreeString(item);
    SysFreeString(mod);
    page->Release();
    CoUninitialize();
    return 0;
}
