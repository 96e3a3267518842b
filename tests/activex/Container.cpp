// A form of a container that nobody here wrote: Windows' ATL host window (atl.dll's
// AtlAxWin, as Wine provides it) places both controls by ProgID in a window of this
// program's own. Each check prints one line; the program ends with the number that failed.
//
// activex_container [--hold FILE]: with --hold, the form stays up after the checks until
// FILE exists (ten minutes at most), so that a picture of it can be taken.

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <initguid.h>

#include "KorvaleAddin_h.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void Check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!holds)
        ++g_failures;
}

/// Lets the form and the controls handle what is waiting, the keys through the active
/// control first as a container's loop does.
void Pump(IOleInPlaceActiveObject *active, DWORD milliseconds = 200)
{
    const DWORD until = GetTickCount() + milliseconds;
    while (GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (active && active->TranslateAccelerator(&message) == S_OK)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

/// Presses and lets go of key in the window that has the focus, through the container's loop.
void Press(IOleInPlaceActiveObject *active, UINT key)
{
    const LPARAM scan = LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(GetFocus(), WM_KEYDOWN, key, scan | 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, scan | 0xC0000001);
    Pump(active);
}

/// The text of property name of object, read through IDispatch.
std::wstring Text(IDispatch *object, const wchar_t *name)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names = const_cast<LPOLESTR>(name);
    DISPPARAMS none = {};
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)) &&
        SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                 &value, nullptr, nullptr)) &&
        V_VT(&value) == VT_BSTR)
        text.assign(V_BSTR(&value), SysStringLen(V_BSTR(&value)));
    VariantClear(&value);
    return text;
}

/// Adds window to the list that found points to when it is a visible one of this process.
BOOL CALLBACK CollectOwnWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
    return TRUE;
}

/// The visible top-level windows of this process.
std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(CollectOwnWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

/// The owner of the Edit Bot dialog, once CancelEditBot saw it.
HWND g_dialogOwner = nullptr;

/// A timer's call: once the Edit Bot dialog shows, notes its owner and cancels it.
void CALLBACK CancelEditBot(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(nullptr, L"Edit Bot");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_dialogOwner = GetWindow(dialog, GW_OWNER);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

/// A container's property bag of names and variants.
class Bag final : public IPropertyBag
{
public:
    ~Bag()
    {
        for (auto &entry : entries)
            VariantClear(&entry.second);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IPropertyBag ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT *value, IErrorLog *) override
    {
        for (auto &entry : entries) {
            if (_wcsicmp(entry.first.c_str(), name) == 0)
                return VariantCopy(value, &entry.second);
        }
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT *value) override
    {
        VARIANT kept;
        VariantInit(&kept);
        VariantCopy(&kept, value);
        entries.emplace_back(name, kept);
        return S_OK;
    }

    std::vector<std::pair<std::wstring, VARIANT>> entries;
};

/// Counts change notices, and takes events as a dispatch sink.
class Sink final : public IPropertyNotifySink, public IDispatch
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == IID_IUnknown || iid == IID_IPropertyNotifySink)
            *object = static_cast<IPropertyNotifySink *>(this);
        else if (iid == IID_IDispatch || iid == DIID___KorvaleNumberBox)
            *object = static_cast<IDispatch *>(this);
        else
            *object = nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID) override
    {
        ++changes;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override
    {
        return S_OK;
    }

    int changes = 0;
};

template <typename Function> Function Procedure(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

template <typename Interface> Interface *Query(IUnknown *object, REFIID iid)
{
    void *found = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &found)))
        return nullptr;
    return static_cast<Interface *>(found);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, w, l);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const wchar_t *hold = argc == 3 && std::wstring(argv[1]) == L"--hold" ? argv[2] : nullptr;
    OleInitialize(nullptr);
    const HMODULE atl = LoadLibraryW(L"atl.dll");
    const auto init = Procedure<BOOL(WINAPI *)()>(atl, "AtlAxWinInit");
    const auto getControl = Procedure<HRESULT(WINAPI *)(HWND, IUnknown **)>(atl, "AtlAxGetControl");
    Check(init && getControl && init(), "atl.dll offers its host window");
    if (g_failures)
        return g_failures;

    WNDCLASSW form = {};
    form.lpfnWndProc = FormProcedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.lpszClassName = L"KorvaleForm";
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&form);
    const HWND frame = CreateWindowExW(0, L"KorvaleForm", L"A container of the controls",
                                       WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                       600, 440, nullptr, nullptr, form.hInstance, nullptr);
    // The ATL host window takes the ProgID as its text and creates the control in itself.
    const HWND pageHost = CreateWindowExW(0, L"AtlAxWin", L"KorvaleAddin.TaLmIrE",
                                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 8, 8, 404, 322,
                                          frame, nullptr, form.hInstance, nullptr);
    const HWND boxHost = CreateWindowExW(0, L"AtlAxWin", L"KorvaleAddin.KorvaleNumberBox",
                                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 424, 8, 47, 19,
                                         frame, nullptr, form.hInstance, nullptr);
    Pump(nullptr, 500);

    IUnknown *page = nullptr;
    IUnknown *box = nullptr;
    Check(getControl(pageHost, &page) == S_OK && page, "the host window made the page");
    Check(getControl(boxHost, &box) == S_OK && box, "the host window made the number box");
    if (!page || !box)
        return g_failures;

    // In place: each control's window inside the container's, and no window of its own.
    IOleInPlaceObject *pagePlaced = Query<IOleInPlaceObject>(page, IID_IOleInPlaceObject);
    IOleInPlaceObject *boxPlaced = Query<IOleInPlaceObject>(box, IID_IOleInPlaceObject);
    HWND pageWindow = nullptr;
    HWND boxWindow = nullptr;
    if (pagePlaced)
        pagePlaced->GetWindow(&pageWindow);
    if (boxPlaced)
        boxPlaced->GetWindow(&boxWindow);
    Check(pageWindow && IsChild(pageHost, pageWindow),
          "the page's window is inside the container's");
    Check(boxWindow && IsChild(boxHost, boxWindow),
          "the number box's window is inside the container's");
    const std::vector<HWND> topLevel = TopLevelWindows();
    Check(topLevel.size() == 1 && topLevel[0] == frame,
          "no top-level window but the container's own");

    // Tab, through the container's loop, moves from the page's first box to the mod folder,
    // which takes the letters typed.
    IOleInPlaceActiveObject *active =
        Query<IOleInPlaceActiveObject>(page, IID_IOleInPlaceActiveObject);
    IDispatch *automation = Query<IDispatch>(page, IID_IDispatch);
    SetFocus(pageWindow);
    Pump(active);
    Press(active, VK_TAB);
    Press(active, 'Q');
    const std::wstring typed = Text(automation, L"MODDir");
    std::printf("  the mod folder after Tab and Q: \"%ls\"\n", typed.c_str());
    Check(typed == L"q", "Tab moves the focus through the page to the mod folder");

    // Alt+A, a mnemonic of the page's, opens the modal Edit Bot dialog, which belongs to the
    // container's top window. It is looked at and cancelled from a timer, which runs in the
    // dialog's own loop.
    SetTimer(nullptr, 0, 500, CancelEditBot);
    IOleControl *mnemonics = Query<IOleControl>(page, IID_IOleControl);
    MSG alt = {};
    alt.message = WM_SYSKEYDOWN;
    alt.wParam = 'A';
    alt.lParam = 0x20000001; // Alt held
    if (mnemonics)
        mnemonics->OnMnemonic(&alt);
    Pump(active);
    Check(g_dialogOwner && GetAncestor(g_dialogOwner, GA_ROOT) == frame,
          "Alt+A opens the Edit Bot dialog, owned by the container's window");

    // Saved properties through the container's property bag, and change notices.
    IPersistPropertyBag *persist = Query<IPersistPropertyBag>(page, IID_IPersistPropertyBag);
    IConnectionPointContainer *points =
        Query<IConnectionPointContainer>(page, IID_IConnectionPointContainer);
    IConnectionPoint *notices = nullptr;
    Sink sink;
    DWORD cookie = 0;
    if (points)
        points->FindConnectionPoint(IID_IPropertyNotifySink, &notices);
    Check(notices && notices->Advise(static_cast<IPropertyNotifySink *>(&sink), &cookie) == S_OK,
          "the page takes change notices");
    DISPID modDir = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(L"MODDir");
    automation->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &modDir);
    VARIANT skirmish;
    V_VT(&skirmish) = VT_BSTR;
    V_BSTR(&skirmish) = SysAllocString(L"Skirmish");
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&skirmish, &put, 1, 1};
    automation->Invoke(modDir, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params,
                       nullptr, nullptr, nullptr);
    VariantClear(&skirmish);
    Check(sink.changes == 1, "writing MODDir sends one change notice");
    Bag bag;
    Check(persist && persist->Save(&bag, TRUE, TRUE) == S_OK && bag.entries.size() == 1 &&
              bag.entries[0].first == L"MODDir",
          "the page saves MODDir in the container's property bag");
    IUnknown *again = nullptr;
    CoCreateInstance(CLSID_TaLmIrE, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                     reinterpret_cast<void **>(&again));
    IPersistPropertyBag *loading = Query<IPersistPropertyBag>(again, IID_IPersistPropertyBag);
    _TaLmIrE *loaded = Query<_TaLmIrE>(again, IID__TaLmIrE);
    BSTR read = nullptr;
    Check(loading && loaded && loading->Load(&bag, nullptr) == S_OK &&
              loaded->get_MODDir(&read) == S_OK && read && std::wstring(read) == L"Skirmish",
          "a new page loads MODDir from that bag");
    SysFreeString(read);

    // The number box's events can be advised.
    IConnectionPointContainer *boxPoints =
        Query<IConnectionPointContainer>(box, IID_IConnectionPointContainer);
    IConnectionPoint *events = nullptr;
    DWORD eventCookie = 0;
    if (boxPoints)
        boxPoints->FindConnectionPoint(DIID___KorvaleNumberBox, &events);
    Check(events && events->Advise(static_cast<IDispatch *>(&sink), &eventCookie) == S_OK,
          "the number box's event interface takes an advise");

    // Held up for its picture.
    if (hold) {
        SetFocus(pageWindow);
        for (int waited = 0; waited < 600 && GetFileAttributesW(hold) == INVALID_FILE_ATTRIBUTES;
             ++waited)
            Pump(active, 100);
    }
    // The container closes the form: the controls leave its window before it goes.
    for (IUnknown *used : std::initializer_list<IUnknown *>{
             pagePlaced, boxPlaced, active, mnemonics, persist, points, notices, automation, again,
             loading, loaded, boxPoints, events, page, box}) {
        if (used)
            used->Release();
    }
    DestroyWindow(frame);
    Pump(nullptr);
    Check(TopLevelWindows().empty(), "closing the form leaves no window behind");
    std::printf("container: %d failed\n", g_failures);
    return g_failures;
}
