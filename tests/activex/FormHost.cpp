// A form of a dialog-based program, as form hosts build them: an edit box, the page, the
// number box, OK (the form's default button) and Cancel, in that tab order, on a dialog whose
// dialog manager moves the focus. Its own sites place the registered controls, and its loop
// does what such hosts do: when a control's site gets the focus, the control is activated for
// the user and its window given the focus; each key goes first to the active control's
// TranslateAccelerator, then to the form's mnemonics (the controls' GetControlInfo), then to
// the dialog manager. The keys are a person's: real input, which the dialog manager reads
// the Shift key of.
//
// Each check prints one line; the program ends with the number that failed.

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <QApplication>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void Check(bool holds, const std::string &what)
{
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!holds)
        ++g_failures;
}

template <typename Interface> Interface *Query(IUnknown *object, REFIID iid)
{
    void *found = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &found)))
        return nullptr;
    return static_cast<Interface *>(found);
}

/// One control of the form and the container's site for it: a child window of the dialog,
/// a tab stop, that holds the control's window.
class ControlSite final : public IOleClientSite,
                          public IOleInPlaceSite,
                          public IOleControlSite,
                          public IDispatch
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *object = static_cast<IOleClientSite *>(this);
        else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow)
            *object = static_cast<IOleInPlaceSite *>(this);
        else if (iid == IID_IOleControlSite)
            *object = static_cast<IOleControlSite *>(this);
        else if (iid == IID_IDispatch)
            *object = static_cast<IDispatch *>(this);
        else
            *object = nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer **) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *out) override
    {
        *out = window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame **frame,
                                               IOleInPlaceUIWindow **document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO) override
    {
        *frame = nullptr;
        *document = nullptr;
        GetClientRect(window, position);
        *clip = *position;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleControlSite: the form's keys are left to its dialog manager.
    HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TransformCoords(POINTL *, POINTF *, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG *, DWORD) override
    {
        ++offered;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE OnFocus(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override { return E_NOTIMPL; }

    // IDispatch: no ambient property.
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
        return DISP_E_MEMBERNOTFOUND;
    }

    /// Makes the control of progId and places it in window, active in place.
    bool Place(const wchar_t *progId, HWND in)
    {
        window = in;
        CLSID id = {};
        if (FAILED(CLSIDFromProgID(progId, &id)) ||
            FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    reinterpret_cast<void **>(&object))))
            return false;
        object->SetClientSite(this);
        if (auto *persist = Query<IPersistStreamInit>(object, IID_IPersistStreamInit)) {
            persist->InitNew();
            persist->Release();
        }
        RECT position = {};
        GetClientRect(window, &position);
        active = Query<IOleInPlaceActiveObject>(object, IID_IOleInPlaceActiveObject);
        control = Query<IOleControl>(object, IID_IOleControl);
        return SUCCEEDED(
                   object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, window, &position)) &&
               active && control;
    }
    /// What a form host does when the site gets the focus: the control is activated for the
    /// user, and its window takes the focus.
    void Activate()
    {
        RECT position = {};
        GetClientRect(window, &position);
        object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, this, 0, window, &position);
        HWND own = nullptr;
        if (active && SUCCEEDED(active->GetWindow(&own)) && GetFocus() != own &&
            !IsChild(own, GetFocus()))
            SetFocus(own);
    }
    bool Holds(HWND focus) const { return focus && (focus == window || IsChild(window, focus)); }
    /// Whether the control's mnemonics (GetControlInfo) hold key with Alt.
    bool HasMnemonic(WPARAM key) const
    {
        CONTROLINFO info = {};
        info.cb = sizeof(info);
        if (FAILED(control->GetControlInfo(&info)) || !info.hAccel)
            return false;
        std::vector<ACCEL> keys(info.cAccel);
        CopyAcceleratorTableW(info.hAccel, keys.data(), int(keys.size()));
        for (const ACCEL &accel : keys) {
            if ((accel.fVirt & FALT) && accel.key == key)
                return true;
        }
        return false;
    }
    void Close()
    {
        for (IUnknown *used : {static_cast<IUnknown *>(active), static_cast<IUnknown *>(control)})
            used->Release();
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
        object->Release();
    }

    HWND window = nullptr;
    IOleObject *object = nullptr;
    IOleInPlaceActiveObject *active = nullptr;
    IOleControl *control = nullptr;
    int offered = 0;
};

ControlSite g_page;
ControlSite g_box;
HWND g_dialog = nullptr;
HWND g_edit = nullptr;
HWND g_ok = nullptr;
HWND g_cancel = nullptr;
// A host that only routes the focus asks no control first: its dialog manager alone, with the
// control's window's answer to WM_GETDLGCODE.
bool g_asksControlsFirst = true;
int g_okPressed = 0;
int g_cancelPressed = 0;

LRESULT CALLBACK SiteProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_SETFOCUS) {
        for (ControlSite *site : {&g_page, &g_box}) {
            if (site->window == window && site->object)
                site->Activate();
        }
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

INT_PTR CALLBACK DialogProcedure(HWND, UINT message, WPARAM w, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(w) == IDOK)
        ++g_okPressed;
    else if (message == WM_COMMAND && LOWORD(w) == IDCANCEL)
        ++g_cancelPressed;
    else
        return message == WM_INITDIALOG;
    return TRUE;
}

/// The form's loop, for milliseconds: the active control's accelerators (unless the host only
/// routes the focus), then the form's mnemonics, then the dialog manager.
void Pump(DWORD milliseconds = 150)
{
    const DWORD until = GetTickCount() + milliseconds;
    while (GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
            bool taken = false;
            for (ControlSite *site : {&g_page, &g_box}) {
                if (key && !taken && g_asksControlsFirst && site->Holds(GetFocus()))
                    taken = site->active->TranslateAccelerator(&message) == S_OK;
                if (message.message == WM_SYSKEYDOWN && !taken && site->HasMnemonic(message.wParam))
                    taken = site->control->OnMnemonic(&message) == S_OK;
            }
            if (taken || IsDialogMessageW(g_dialog, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

/// Presses key as a person does, with the modifiers held: real input.
void Press(WORD key, std::initializer_list<WORD> modifiers = {})
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD virtualKey, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers)
        add(modifier, false);
    add(key, false);
    add(key, true);
    for (WORD modifier : modifiers)
        add(modifier, true);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

/// Who has the focus: the form's own windows by name, a field of the page by its name.
std::string FocusOwner()
{
    const HWND focus = GetFocus();
    if (focus == g_edit)
        return "edit";
    if (focus == g_ok)
        return "OK";
    if (focus == g_cancel)
        return "Cancel";
    if (g_box.Holds(focus))
        return "box";
    if (g_page.Holds(focus)) {
        const QWidget *field = QApplication::focusWidget();
        return "page:" + (field ? field->objectName().toStdString() : std::string("none"));
    }
    return "elsewhere";
}

/// The focus owners after each of count presses of key (with Shift when backwards).
std::string Visits(int count, bool backwards)
{
    std::string visited = FocusOwner();
    for (int press = 0; press < count; ++press) {
        if (backwards)
            Press(VK_TAB, {VK_SHIFT});
        else
            Press(VK_TAB);
        visited += " " + FocusOwner();
    }
    return visited;
}

HWND Child(const wchar_t *kind, const wchar_t *text, DWORD style, int id, int x, int width,
           int height)
{
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, 8, width,
                           height, g_dialog, HMENU(INT_PTR(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

/// A timer's call: cancels the Edit Bot dialog once it shows, and notes that it did.
bool g_editBotShown = false;
void CALLBACK CancelEditBot(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(nullptr, L"Edit Bot");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_editBotShown = true;
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

} // namespace

int wmain()
{
    OleInitialize(nullptr);
    WNDCLASSW siteClass = {};
    siteClass.lpfnWndProc = SiteProcedure;
    siteClass.hInstance = GetModuleHandleW(nullptr);
    siteClass.lpszClassName = L"KorvaleFormSite";
    RegisterClassW(&siteClass);

    // An empty dialog, whose controls are made as its children in their tab order.
    struct alignas(DWORD)
    {
        DLGTEMPLATE dialog;
        WORD menu, kind, title;
    } form = {{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 0, 0, 400, 260}, 0, 0, 0};
    g_dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &form.dialog, nullptr,
                                          DialogProcedure, 0);
    SetWindowPos(g_dialog, nullptr, 0, 0, 640, 420, SWP_NOZORDER);
    g_edit = Child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, 100, 8, 80, 22);
    const HWND pageSite = Child(L"KorvaleFormSite", L"", WS_CLIPCHILDREN, 101, 96, 404, 322);
    const HWND boxSite = Child(L"KorvaleFormSite", L"", WS_CLIPCHILDREN, 102, 508, 47, 19);
    g_ok = Child(L"BUTTON", L"OK", BS_DEFPUSHBUTTON, IDOK, 564, 60, 24);
    g_cancel = Child(L"BUTTON", L"Cancel", BS_PUSHBUTTON, IDCANCEL, 564, 60, 24);
    SetWindowPos(g_ok, nullptr, 564, 8, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    SetWindowPos(g_cancel, nullptr, 564, 40, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    Check(g_page.Place(L"KorvaleAddin.TaLmIrE", pageSite) &&
              g_box.Place(L"KorvaleAddin.KorvaleNumberBox", boxSite),
          "the form placed the page and the number box");
    if (g_failures)
        return g_failures;
    SetForegroundWindow(g_dialog);
    SetFocus(g_edit);
    Pump(500);

    // Tab from the edit box: the page's fields in their tab order, then the number box, OK,
    // Cancel and the edit box again; Shift+Tab the same backwards.
    const std::string fields = "page:chkUseMod page:cboModDir page:nbBotNum page:lstBots "
                               "page:cmdAddBot page:slBotSkill page:chkAutoSkill page:chkArena "
                               "page:chkRandomBots page:chkLastManStanding";
    const std::string forwards = "edit " + fields + " box OK Cancel edit";
    const std::string tabbed = Visits(14, false);
    Check(tabbed == forwards, "Tab: " + tabbed);
    std::string backwards;
    for (auto word = forwards.rbegin(); word != forwards.rend();) {
        auto end = std::find(word, forwards.rend(), ' ');
        backwards += (backwards.empty() ? "" : " ") + std::string(end.base(), word.base());
        word = end == forwards.rend() ? end : end + 1;
    }
    const std::string shiftTabbed = Visits(14, true);
    Check(shiftTabbed == backwards, "Shift+Tab: " + shiftTabbed);
    g_asksControlsFirst = false;
    Check(Visits(14, false) == forwards && Visits(14, true) == backwards,
          "the same in a host whose dialog manager alone routes the focus");
    g_asksControlsFirst = true;

    // Enter and Escape in the number box are the form's: OK and Cancel.
    SetFocus(boxSite);
    Pump();
    Check(FocusOwner() == "box", "the number box's site, given the focus, gives it the box");
    Press(VK_RETURN);
    Check(g_okPressed == 1 && g_cancelPressed == 0, "Enter in the number box presses OK");
    Press(VK_ESCAPE);
    Check(g_okPressed == 1 && g_cancelPressed == 1, "Escape in the number box presses Cancel");
    // In the page's mod folder, too.
    SetFocus(pageSite);
    Pump();
    Press(VK_TAB);
    Check(FocusOwner() == "page:cboModDir", "Tab in the page reaches its mod folder");
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    Check(g_okPressed == 2 && g_cancelPressed == 2,
          "Enter and Escape in the mod folder press OK and Cancel");
    Check(g_page.offered > 0 && g_box.offered > 0,
          "the form's keys were offered to the container's site first");

    // A mnemonic of the page's, from the edit box: Alt+A takes the focus to the page's Add
    // button, which opens the Edit Bot dialog; cancelled from a timer, which runs in the
    // dialog's own loop.
    SetFocus(g_edit);
    Pump();
    SetTimer(nullptr, 0, 300, CancelEditBot);
    Press('A', {VK_MENU});
    Pump(500);
    Check(g_editBotShown, "Alt+A from the edit box opens the page's Edit Bot dialog");
    Check(FocusOwner() == "page:cmdAddBot",
          "after it, the Add button has the focus: " + FocusOwner());

    // A button of the page keeps its Enter: it presses itself, not the form's OK.
    g_editBotShown = false;
    const int okBefore = g_okPressed;
    SetTimer(nullptr, 0, 300, CancelEditBot);
    Press(VK_RETURN);
    Pump(500);
    Check(g_editBotShown && g_okPressed == okBefore,
          "Enter on the page's Add button opens the Edit Bot dialog, and OK is not pressed");

    // The pointer resting on the skill slider shows its tip, which the page sets as it runs.
    const QWidgetList widgets = QApplication::allWidgets();
    const auto slider = std::find_if(widgets.begin(), widgets.end(), [](const QWidget *widget) {
        return widget->objectName() == QLatin1String("slBotSkill");
    });
    Check(slider != widgets.end() && !(*slider)->toolTip().isEmpty(),
          "the page has a skill slider with a tip");
    if (slider != widgets.end()) {
        // The pointer comes to rest there in a few moves, as a hand moves it.
        const QPoint middle = (*slider)->mapToGlobal((*slider)->rect().center());
        for (int step = 3; step >= 0; --step) {
            INPUT move = {};
            move.type = INPUT_MOUSE;
            move.mi.dx =
                LONG((middle.x() - 2 * step) * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
            move.mi.dy = LONG(middle.y() * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
            move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            SendInput(1, &move, sizeof(move));
            Pump(50);
        }
        Pump(1500);
        Check(QToolTip::isVisible() && QToolTip::text() == (*slider)->toolTip(),
              "resting on the skill slider shows its tip: \"" + QToolTip::text().toStdString() +
                  "\"");
    }

    g_page.Close();
    g_box.Close();
    DestroyWindow(g_dialog);
    Pump();
    std::printf("form host: %d failed\n", g_failures);
    return g_failures;
}
