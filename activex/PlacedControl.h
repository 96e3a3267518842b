#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <ocidl.h>
#include <oleidl.h>

class QWindow;

namespace KorvaleAddin::ActiveX {

/**
 * A control placed by a container in its own window, following the container's steps: the
 * client site first, whose ambient font the control takes; then in-place activation, which
 * puts the control's window inside the container's window at the place the container
 * gives; the keyboard shared with the form (Keyboard: the keys that the container's loop
 * offers first, the form's dialog manager's questions, the focus coming in from the form,
 * and a mnemonic of the control's buttons from anywhere in the form, which presses the
 * button);
 * a picture of the control for a form designer that draws it while it is not active; and the
 * windows the control opens (the Edit Bot dialog) owned by the container's top window.
 *
 * The control is the child of a plain widget, the site, which stands for the container: its
 * font is the container's ambient font (a form's usual 8-point one where the container has
 * none), which the control takes as its own, and it is the window that goes into the
 * container's.
 *
 * A failed activation leaves nothing behind, and a call that needs the container's site
 * before it has one does nothing.
 */
class PlacedControl : public IOleObject,
                      public IOleInPlaceObject,
                      public IOleInPlaceActiveObject,
                      public IViewObject2,
                      public IOleControl
{
public:
    explicit PlacedControl(const CLSID &id);
    virtual ~PlacedControl();

    /// The widget that holds the control; it is made here.
    QWidget &Site() { return *m_site; }

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite *site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite **site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker *) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker **moniker) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject *, BOOL, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject **data) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite *site, LONG, HWND parent,
                                     LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB **verbs) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID *id) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR *type) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL *size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL *size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink *sink, DWORD *connection) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA **advises) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD *status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE *) override;

    // IOleWindow, for both in-place interfaces
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    // IOleInPlaceActiveObject
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow *, BOOL) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override;

    // IViewObject2
    HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG, void *, DVTARGETDEVICE *, HDC, HDC draw,
                                   LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE *)(ULONG_PTR),
                                   ULONG_PTR) override;
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void *, DVTARGETDEVICE *, HDC,
                                          LOGPALETTE **colors) override;
    HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void *, DWORD *) override;
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override;
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink *sink) override;
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD *aspects, DWORD *flags, IAdviseSink **sink) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG, DVTARGETDEVICE *,
                                        LPSIZEL size) override;

    // IOleControl
    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO *info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG *message) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL) override;

protected:
    /// Runs work as one call from outside that runs the control's code: the object holds
    /// itself meanwhile, and what work throws comes back as a failing HRESULT.
    virtual HRESULT Held(const std::function<HRESULT()> &work) = 0;
    /// True while the control has changes that its container has not saved.
    virtual bool Dirty() const = 0;
    /// Leaves the container's window and lets go of its site: what the object does last.
    void LeaveContainer();

private:
    /// Puts the site into the container's window and, for ui, makes it the active object.
    HRESULT Activate(bool ui);
    /// Takes the in-place site that the client site offers, once it can be activated in
    /// place and gives a window and a place in it; the site is told that the control is
    /// active in it. Nothing is taken, and the site is left as it was, when any step fails.
    HRESULT EnterPlace();
    /// A key that is the form's, offered to the container's control site; S_FALSE leaves it
    /// to the container's loop.
    HRESULT OfferToContainer(MSG &message);
    /// Takes the site out of the container's window, and tells the in-place site so.
    void LeavePlace();
    /// Tells the in-place site that the control is no longer the active object.
    void LeaveUserInterface();
    /// The site's picture stretched over bounds of draw.
    void DrawPicture(HDC draw, const RECTL &bounds);
    /// The site at position, in the container window's pixels.
    void Place(const RECT &position);
    /// Takes the container's ambient font as the site's.
    void TakeAmbientFont();
    /// The keys of the mnemonics of the control's buttons and boxes (Alt and a letter).
    QList<ACCEL> Mnemonics() const;

    const CLSID &m_id;
    std::unique_ptr<QWidget> m_site;
    std::unique_ptr<QWindow> m_container;    // the container's window, as Qt knows it
    std::unique_ptr<QObject> m_ownedWindows; // while in place: see OwnedWindows
    IOleClientSite *m_clientSite = nullptr;
    IOleInPlaceSite *m_inPlaceSite = nullptr;
    IOleAdviseHolder *m_adviseHolder = nullptr;
    IAdviseSink *m_viewSink = nullptr;
    DWORD m_viewAspects = 0;
    DWORD m_viewFlags = 0;
    bool m_uiActive = false;
    HACCEL m_mnemonics = nullptr;
};

} // namespace KorvaleAddin::ActiveX
