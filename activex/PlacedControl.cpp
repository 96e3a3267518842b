#include "PlacedControl.h"

#include "Keyboard.h"
#include "ServerClasses.h"
#include "Variants.h"

#include <KorvaleAddin/Error.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QPointer>
#include <QWindow>
#include <olectl.h>
#include <utility>

namespace KorvaleAddin::ActiveX {

namespace {

// OLE measures in hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

/// Where the container places an in-place object: its frame and document windows, released
/// when this goes, and the place in its window.
struct WindowContext
{
    explicit WindowContext(IOleInPlaceSite &site)
    {
        // The caller has to fill in cb before the call, as it tells the container which size of
        // structure it is given.
        info.cb = sizeof(info);
        found = SUCCEEDED(site.GetWindowContext(&frame, &document, &position, &clip, &info));
    }
    // A copy would release the same two windows a second time.
    WindowContext(const WindowContext &) = delete;
    WindowContext &operator=(const WindowContext &) = delete;
    ~WindowContext()
    {
        if (frame)
            frame->Release();
        // A container may have no document window apart from its frame; the pointer is then null.
        if (document)
            document->Release();
    }

    /// Tells the frame and the document window which object is active, or that none is.
    void SetActiveObject(IOleInPlaceActiveObject *active) const
    {
        if (frame)
            frame->SetActiveObject(active, nullptr);
        if (document)
            document->SetActiveObject(active, nullptr);
    }

    IOleInPlaceFrame *frame = nullptr;
    IOleInPlaceUIWindow *document = nullptr;
    RECT position = {};
    RECT clip = {};
    OLEINPLACEFRAMEINFO info = {};
    bool found = false;
};

/// Makes the windows that a placed control opens (the Edit Bot dialog, its message boxes) the
/// container's own: owned by the container's top window, which a modal one disables while it
/// shows, as a dialog of the container's would.
class OwnedWindows final : public QObject
{
public:
    // GA_ROOT climbs from the container's window to the top-level one, which is the window that
    // can own and be blocked by a dialog.
    OwnedWindows(const QWidget &site, HWND container)
        : m_site(site), m_top(GetAncestor(container, GA_ROOT))
    {
        // The filter sits on the application because the windows it looks for do not exist yet.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        auto *window = qobject_cast<QWidget *>(object);
        if ((type != QEvent::Show && type != QEvent::Hide) || !window || !window->isWindow() ||
            !OpenedBySite(*window))
            return false;
        // Once Qt has shown it: showing, Qt makes a window owned by its transient parent,
        // which can be none of a foreign window's.
        if (type == QEvent::Show) {
            QMetaObject::invokeMethod(
                this,
                [shown = QPointer<QWidget>(window), top = m_top] {
                    if (shown)
                        SetWindowLongPtrW(HWND(shown->winId()), GWLP_HWNDPARENT, LONG_PTR(top));
                },
                Qt::QueuedConnection);
        }
        if (window->isModal()) {
            EnableWindow(m_top, type == QEvent::Hide);
            // Qt hides the window before it tells of it, while the top window was still
            // disabled: Windows then made no window active, and the form must be active again,
            // with the focus where it was, as after a dialog of its own.
            if (type == QEvent::Hide && !GetActiveWindow())
                SetActiveWindow(m_top);
        }
        return false;
    }

private:
    // Starts at the window's parent, so the site widget itself does not count, while a message box
    // opened from a dialog of the control does, through the dialog.
    bool OpenedBySite(const QWidget &window) const
    {
        for (const QWidget *opener = window.parentWidget(); opener;
             opener = opener->parentWidget()) {
            if (opener == &m_site)
                return true;
        }
        return false;
    }

    const QWidget &m_site;
    const HWND m_top;
};

/// The virtual key of the letter that button's text marks with "&" (Alt and it press the
/// button), or 0.
WORD MnemonicKey(const QAbstractButton &button)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(button.text());
    if (mnemonic.isEmpty())
        return 0;
    // key() drops the Alt modifier: "&Save" gives Key_S and so 'S', which is also the letter's
    // virtual key. A mnemonic that is not a letter from A to Z gives 0.
    const int key = mnemonic[0].key();
    return key >= Qt::Key_A && key <= Qt::Key_Z ? WORD('A' + (key - Qt::Key_A)) : 0;
}

/// The widget that holds the control, whose window goes into the container's: it answers the
/// form's dialog manager, and gives the focus to a field when it comes from the form.
class FormSite final : public QWidget
{
public:
    FormSite() : QWidget(nullptr, Qt::FramelessWindowHint) {}

protected:
    bool nativeEvent(const QByteArray &type, void *message, qintptr *result) override
    {
        const auto *native = static_cast<const MSG *>(message);
        if (native->message == WM_GETDLGCODE) {
            *result = Keyboard::DialogCode(*this, reinterpret_cast<const MSG *>(native->lParam));
            return true;
        }
        if (native->message == WM_SETFOCUS)
            Keyboard::Enter(*this, HWND(native->wParam));
        return QWidget::nativeEvent(type, message, result);
    }
};

/// The state of the modifier keys, as IOleControlSite::TranslateAccelerator takes it (its
/// KEYMODIFIERS, which MinGW's headers leave out).
DWORD Modifiers()
{
    constexpr DWORD kShift = 1, kControl = 2, kAlt = 4;
    DWORD held = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= kShift;
    if (GetKeyState(VK_CONTROL) < 0)
        held |= kControl;
    if (GetKeyState(VK_MENU) < 0)
        held |= kAlt;
    return held;
}

// Replaces a kept reference, with null meaning none. The new object is referenced before the old
// one is released, so that taking the same object again cannot destroy it in between.
template <typename T> void Take(T *&kept, T *given)
{
    if (given)
        given->AddRef();
    if (kept)
        kept->Release();
    kept = given;
}

} // namespace

PlacedControl::PlacedControl(const CLSID &id) : m_id(id), m_site(std::make_unique<FormSite>())
{
    // Where the container names no font: the narrow 8-point one the page is laid out for.
    QFont form = QApplication::font();
    form.setPointSize(8);
    form.setStretch(80); // percent
    m_site->setFont(form);
}

// Frees the accelerator table alone. The references to the site, the advise holder and the view
// sink are given back by LeaveContainer, which therefore has to run first.
PlacedControl::~PlacedControl()
{
    if (m_mnemonics)
        DestroyAcceleratorTable(m_mnemonics);
}

// Leaves the window, then drops the references. A second call finds nothing left and does nothing.
void PlacedControl::LeaveContainer()
{
    LeavePlace();
    Take(m_clientSite, static_cast<IOleClientSite *>(nullptr));
    Take(m_adviseHolder, static_cast<IOleAdviseHolder *>(nullptr));
    Take(m_viewSink, static_cast<IAdviseSink *>(nullptr));
}

// A null site is how the container takes its site back: the old one is released and the font stays
// as it is.
HRESULT PlacedControl::SetClientSite(IOleClientSite *site)
{
    return Held([&] {
        Take(m_clientSite, site);
        TakeAmbientFont();
        return S_OK;
    });
}

// Without a site this still succeeds and gives null; otherwise the caller gets a reference of its
// own to release.
HRESULT PlacedControl::GetClientSite(IOleClientSite **site)
{
    if (!site)
        return E_POINTER;
    *site = m_clientSite;
    if (m_clientSite)
        m_clientSite->AddRef();
    return S_OK;
}

HRESULT PlacedControl::SetHostNames(LPCOLESTR, LPCOLESTR)
{
    return S_OK;
}

HRESULT PlacedControl::Close(DWORD saveOption)
{
    return Held([&] {
        // A control has no prompt of its own: asked to prompt, it saves as when dirty.
        if ((saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE) && Dirty()) {
            // Saving comes before leaving the place, and the sinks hear of the close last, when
            // the control is already out of the window. OLECLOSE_NOSAVE skips the saving.
            if (m_clientSite)
                m_clientSite->SaveObject();
            if (m_adviseHolder)
                m_adviseHolder->SendOnSave();
        }
        LeavePlace();
        if (m_adviseHolder)
            m_adviseHolder->SendOnClose();
        return S_OK;
    });
}

HRESULT PlacedControl::SetMoniker(DWORD, IMoniker *)
{
    return E_NOTIMPL;
}

HRESULT PlacedControl::GetMoniker(DWORD, DWORD, IMoniker **moniker)
{
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT PlacedControl::InitFromData(IDataObject *, BOOL, DWORD)
{
    return E_NOTIMPL;
}

HRESULT PlacedControl::GetClipboardData(DWORD, IDataObject **data)
{
    if (data)
        *data = nullptr;
    return E_NOTIMPL;
}

HRESULT PlacedControl::DoVerb(LONG verb, LPMSG, IOleClientSite *site, LONG, HWND, LPCRECT)
{
    return Held([&] {
        // A site given with the verb counts just when none has been set; it never replaces one.
        if (!m_clientSite && site) {
            Take(m_clientSite, site);
            TakeAmbientFont();
        }
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE:
            return Activate(true);
        case OLEIVERB_INPLACEACTIVATE:
            return Activate(false);
        case OLEIVERB_HIDE:
            // Hiding keeps the in-place site and the parent window, so a later show verb displays
            // the widget again without entering anew.
            LeaveUserInterface();
            m_site->hide();
            return S_OK;
        default:
            // Positive numbers are an object's own verbs, and this one defines none: 1 gives
            // OLEOBJ_S_INVALIDVERB, which is a success code, while an unhandled negative verb
            // fails.
            return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
        }
    });
}

HRESULT PlacedControl::EnumVerbs(IEnumOLEVERB **verbs)
{
    // The verbs are read from the registry entries of this class id, so they are those written at
    // registration.
    return OleRegEnumVerbs(m_id, verbs);
}

HRESULT PlacedControl::Update()
{
    return S_OK;
}

HRESULT PlacedControl::IsUpToDate()
{
    return S_OK;
}

HRESULT PlacedControl::GetUserClassID(CLSID *id)
{
    if (!id)
        return E_POINTER;
    *id = m_id;
    return S_OK;
}

HRESULT PlacedControl::GetUserType(DWORD form, LPOLESTR *type)
{
    return OleRegGetUserType(m_id, form, type);
}

HRESULT PlacedControl::SetExtent(DWORD aspect, SIZEL *size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!size)
        return E_POINTER;
    return Held([&] {
        // At 96 dots per inch, 1270 hundredths of a millimetre become 48 pixels.
        m_site->resize(MulDiv(size->cx, m_site->logicalDpiX(), kHimetricPerInch),
                       MulDiv(size->cy, m_site->logicalDpiY(), kHimetricPerInch));
        return S_OK;
    });
}

HRESULT PlacedControl::GetExtent(DWORD aspect, SIZEL *size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!size)
        return E_POINTER;
    // The size is worked out from the widget, not remembered, so it may come back rounded: at 96
    // dpi, 100 set is 4 pixels, and those read back as 106.
    size->cx = MulDiv(m_site->width(), kHimetricPerInch, m_site->logicalDpiX());
    size->cy = MulDiv(m_site->height(), kHimetricPerInch, m_site->logicalDpiY());
    return S_OK;
}

HRESULT PlacedControl::Advise(IAdviseSink *sink, DWORD *connection)
{
    // The holder is made on the first call and then keeps the connections for Unadvise, EnumAdvise
    // and the notices in Close.
    if (!m_adviseHolder && FAILED(CreateOleAdviseHolder(&m_adviseHolder)))
        return E_OUTOFMEMORY;
    return m_adviseHolder->Advise(sink, connection);
}

HRESULT PlacedControl::Unadvise(DWORD connection)
{
    // Without a holder nothing was ever advised, so no connection number can be valid.
    return m_adviseHolder ? m_adviseHolder->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT PlacedControl::EnumAdvise(IEnumSTATDATA **advises)
{
    if (!advises)
        return E_POINTER;
    *advises = nullptr;
    // With nothing advised, an enumerator of none.
    if (!m_adviseHolder && FAILED(CreateOleAdviseHolder(&m_adviseHolder)))
        return E_OUTOFMEMORY;
    return m_adviseHolder->EnumAdvise(advises);
}

HRESULT PlacedControl::GetMiscStatus(DWORD, DWORD *status)
{
    if (!status)
        return E_POINTER;
    *status = kControlMiscStatus;
    return S_OK;
}

HRESULT PlacedControl::SetColorScheme(LOGPALETTE *)
{
    return E_NOTIMPL;
}

HRESULT PlacedControl::GetWindow(HWND *window)
{
    // Until the widget is in a container's window there is no in-place window to give, and the
    // call fails with null.
    if (!window)
        return E_POINTER;
    *window = m_container ? HWND(m_site->winId()) : nullptr;
    return *window ? S_OK : E_FAIL;
}

HRESULT PlacedControl::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT PlacedControl::InPlaceDeactivate()
{
    return Held([&] {
        LeavePlace();
        return S_OK;
    });
}

HRESULT PlacedControl::UIDeactivate()
{
    return Held([&] {
        LeaveUserInterface();
        return S_OK;
    });
}

// The clipping rectangle is ignored; the position alone moves and sizes the widget.
HRESULT PlacedControl::SetObjectRects(LPCRECT position, LPCRECT)
{
    if (!position)
        return E_POINTER;
    return Held([&] {
        Place(*position);
        return S_OK;
    });
}

HRESULT PlacedControl::ReactivateAndUndo()
{
    return INPLACE_E_NOTUNDOABLE;
}

HRESULT PlacedControl::TranslateAccelerator(LPMSG message)
{
    // The container's loop asks first, while the control has the focus: the keys that the
    // control keeps go to its field before the form's dialog navigation can take them; the
    // form's own go to the container's site, or stay with the container's loop.
    if (!message || !m_container)
        return S_FALSE;
    const HWND own = HWND(m_site->winId());
    const HWND focus = GetFocus();
    if (focus != own && !IsChild(own, focus))
        return S_FALSE;
    switch (Keyboard::OwnerOf(*m_site, *message)) {
    case Keyboard::Owner::Control:
        return Held([&] {
            TranslateMessage(message);
            DispatchMessageW(message);
            return S_OK;
        });
    case Keyboard::Owner::Form:
        return OfferToContainer(*message);
    case Keyboard::Owner::Either:
        break;
    }
    return S_FALSE;
}

HRESULT PlacedControl::OfferToContainer(MSG &message)
{
    IOleControlSite *site = nullptr;
    if (!m_clientSite ||
        FAILED(
            m_clientSite->QueryInterface(IID_IOleControlSite, reinterpret_cast<void **>(&site))) ||
        !site)
        return S_FALSE;
    const HRESULT taken = site->TranslateAccelerator(&message, Modifiers());
    site->Release();
    return taken == S_OK ? S_OK : S_FALSE;
}

HRESULT PlacedControl::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT PlacedControl::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT PlacedControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow *, BOOL)
{
    return S_OK;
}

HRESULT PlacedControl::EnableModeless(BOOL)
{
    return S_OK;
}

HRESULT PlacedControl::Draw(DWORD aspect, LONG, void *, DVTARGETDEVICE *, HDC, HDC draw,
                            LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE *)(ULONG_PTR),
                            ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!draw || !bounds)
        return E_INVALIDARG;
    return Held([&] {
        DrawPicture(draw, *bounds);
        return S_OK;
    });
}

void PlacedControl::DrawPicture(HDC draw, const RECTL &bounds)
{
    // The control as it would show, for a form that draws it while it is not active.
    const QImage picture = m_site->grab().toImage();
    // The bitmap has to be selected into a memory context before it can be copied; StretchBlt then
    // scales it to bounds, whatever the widget's own size is.
    const HBITMAP bitmap = picture.toHBITMAP();
    const HDC memory = CreateCompatibleDC(draw);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    StretchBlt(draw, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, memory, 0, 0, picture.width(), picture.height(),
               SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a context, so the earlier one goes
    // back first.
    SelectObject(memory, before);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

HRESULT PlacedControl::GetColorSet(DWORD, LONG, void *, DVTARGETDEVICE *, HDC, LOGPALETTE **colors)
{
    if (colors)
        *colors = nullptr;
    // S_FALSE says that there is no particular set of colours, which is not a failure.
    return S_FALSE;
}

HRESULT PlacedControl::Freeze(DWORD, LONG, void *, DWORD *)
{
    return E_NOTIMPL;
}

HRESULT PlacedControl::Unfreeze(DWORD)
{
    return E_NOTIMPL;
}

HRESULT PlacedControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink *sink)
{
    // One sink is kept: a new one replaces it, and null ends the advising.
    Take(m_viewSink, sink);
    m_viewAspects = aspects;
    m_viewFlags = flags;
    return S_OK;
}

// Each of the three results may be left out by passing null. A sink that is returned carries a
// reference for the caller.
HRESULT PlacedControl::GetAdvise(DWORD *aspects, DWORD *flags, IAdviseSink **sink)
{
    if (aspects)
        *aspects = m_viewAspects;
    if (flags)
        *flags = m_viewFlags;
    if (sink) {
        *sink = m_viewSink;
        if (m_viewSink)
            m_viewSink->AddRef();
    }
    return S_OK;
}

HRESULT PlacedControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE *, LPSIZEL size)
{
    return GetExtent(aspect, size);
}

HRESULT PlacedControl::GetControlInfo(CONTROLINFO *info)
{
    if (!info)
        return E_POINTER;
    return Held([&] {
        // The table is rebuilt on every call, since buttons and their texts may have changed. The
        // old handle is destroyed, so what an earlier call returned is no longer valid.
        const QList<ACCEL> keys = Mnemonics();
        if (m_mnemonics)
            DestroyAcceleratorTable(m_mnemonics);
        // Windows makes no table from zero entries, hence the null. If making one fails, the count
        // below is 0 too, so that handle and count agree.
        m_mnemonics =
            keys.isEmpty()
                ? nullptr
                : CreateAcceleratorTableW(const_cast<ACCEL *>(keys.constData()), int(keys.size()));
        info->cb = sizeof(CONTROLINFO);
        info->hAccel = m_mnemonics;
        info->cAccel = USHORT(m_mnemonics ? keys.size() : 0);
        info->dwFlags = 0;
        return S_OK;
    });
}

HRESULT PlacedControl::OnMnemonic(MSG *message)
{
    if (!message)
        return E_INVALIDARG;
    return Held([&] {
        // The button whose letter it is, pressed as its mnemonic presses it, from anywhere in
        // the form: a control in place becomes the active one and takes the focus first.
        for (QAbstractButton *button : m_site->findChildren<QAbstractButton *>()) {
            if (MnemonicKey(*button) == message->wParam && button->isEnabled()) {
                if (m_inPlaceSite && SUCCEEDED(Activate(true)))
                    SetFocus(HWND(m_site->winId()));
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return S_OK;
            }
        }
        return S_FALSE;
    });
}

HRESULT PlacedControl::OnAmbientPropertyChange(DISPID id)
{
    // DISPID_UNKNOWN tells that several properties may have changed, so the font is read again
    // then too.
    if (id != DISPID_AMBIENT_FONT && id != DISPID_UNKNOWN)
        return S_OK;
    return Held([&] {
        TakeAmbientFont();
        return S_OK;
    });
}

HRESULT PlacedControl::FreezeEvents(BOOL)
{
    return S_OK;
}

// Enters the container's window on the first call and shows the widget; with ui set it also
// becomes the container's active object. A failure to enter is returned before anything is shown.
HRESULT PlacedControl::Activate(bool ui)
{
    if (!m_clientSite)
        return E_UNEXPECTED;
    if (!m_inPlaceSite) {
        const HRESULT entered = EnterPlace();
        if (FAILED(entered))
            return entered;
    } else if (const WindowContext context(*m_inPlaceSite); context.found) {
        Place(context.position); // where the container wants it now
    }
    m_site->show();
    if (ui && !m_uiActive) {
        // Set before the site is told, so that an activation arriving from inside OnUIActivate
        // does not do all this again.
        m_uiActive = true;
        m_inPlaceSite->OnUIActivate();
        // The temporary context lives for this statement and releases the frame and document
        // windows at its end.
        WindowContext(*m_inPlaceSite).SetActiveObject(this);
        SetFocus(HWND(m_site->winId()));
    }
    return S_OK;
}

HRESULT PlacedControl::EnterPlace()
{
    IOleInPlaceSite *site = nullptr;
    if (FAILED(
            m_clientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void **>(&site))) ||
        !site)
        return E_NOINTERFACE;
    // A refusal is S_FALSE, which SUCCEEDED would let through, so the first answer is compared
    // with S_OK itself.
    if (site->CanInPlaceActivate() != S_OK || FAILED(site->OnInPlaceActivate())) {
        site->Release();
        return E_FAIL;
    }
    HWND parent = nullptr;
    const WindowContext context(*site);
    if (FAILED(site->GetWindow(&parent)) || !IsWindow(parent) || !context.found) {
        // Nowhere to go: the site learns that the control is not active in it after all.
        site->OnInPlaceDeactivate();
        site->Release();
        return E_FAIL;
    }
    // The reference from QueryInterface now belongs to the member, and LeavePlace gives it back;
    // the exits above release it themselves.
    m_inPlaceSite = site;
    // The site's own window becomes a child of the container's.
    m_container.reset(QWindow::fromWinId(WId(parent)));
    // Asking for winId makes Qt create the native window; without one, windowHandle could be null
    // in the next line.
    m_site->winId();
    m_site->windowHandle()->setParent(m_container.get());
    // From here on the windows that the control opens are tied to the container's top window,
    // until LeavePlace resets this.
    m_ownedWindows = std::make_unique<OwnedWindows>(*m_site, parent);
    Place(context.position);
    return S_OK;
}

void PlacedControl::LeavePlace()
{
    LeaveUserInterface();
    if (!m_inPlaceSite)
        return;
    // Out of the container's window before that window goes, as it may next.
    m_site->hide();
    // A QWindow destroys its children with it, so the widget's window is detached before
    // m_container is reset.
    if (QWindow *window = m_site->windowHandle())
        window->setParent(nullptr);
    m_ownedWindows.reset();
    m_container.reset();
    // The member is emptied before the site is told, so a call back into LeavePlace finds nothing
    // to leave and the site is released once.
    IOleInPlaceSite *site = std::exchange(m_inPlaceSite, nullptr);
    site->OnInPlaceDeactivate();
    site->Release();
}

void PlacedControl::LeaveUserInterface()
{
    if (!m_uiActive || !m_inPlaceSite)
        return;
    // Cleared first, so that a call coming back from the container returns at the check above.
    m_uiActive = false;
    WindowContext(*m_inPlaceSite).SetActiveObject(nullptr);
    // FALSE says that there is no undo to offer, in line with ReactivateAndUndo.
    m_inPlaceSite->OnUIDeactivate(FALSE);
}

void PlacedControl::Place(const RECT &position)
{
    // The container counts device pixels and Qt its own scaled ones: at a ratio of 1.5, a
    // rectangle from 150 to 450 gets x 100 and width 200.
    const qreal ratio = m_site->devicePixelRatioF();
    m_site->setGeometry(QRect(QPoint(qRound(position.left / ratio), qRound(position.top / ratio)),
                              QSize(qRound((position.right - position.left) / ratio),
                                    qRound((position.bottom - position.top) / ratio))));
}

// Asks the site for the font it wants its controls to use. A site that is missing, has no
// IDispatch or does not answer with an object leaves the present font in place.
void PlacedControl::TakeAmbientFont()
{
    IDispatch *ambient = nullptr;
    if (!m_clientSite ||
        FAILED(m_clientSite->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&ambient))) ||
        !ambient)
        return;
    // Reading a property takes no arguments, but Invoke still needs a structure that says so.
    DISPPARAMS none = {};
    OwnedVariant font;
    if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_FONT, IID_NULL, LOCALE_USER_DEFAULT,
                                  DISPATCH_PROPERTYGET, &none, &font.value, nullptr, nullptr)) &&
        (V_VT(&font.value) == VT_DISPATCH || V_VT(&font.value) == VT_UNKNOWN)) {
        // A container's ambient value that is no font leaves the font as it is.
        try {
            m_site->setFont(ArgumentValue(font.value, VT_DISPATCH).value<QFont>());
        } catch (const Error &) {
        }
    }
    ambient->Release();
}

QList<ACCEL> PlacedControl::Mnemonics() const
{
    QList<ACCEL> keys;
    for (const QAbstractButton *button : m_site->findChildren<QAbstractButton *>()) {
        // Buttons without a letter are left out. The command number is 0 because OnMnemonic finds
        // the button by its key, not by a command.
        if (const WORD key = MnemonicKey(*button))
            keys.append(ACCEL{FALT | FVIRTKEY, key, 0});
    }
    return keys;
}

} // namespace KorvaleAddin::ActiveX
