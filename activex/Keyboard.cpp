#include "Keyboard.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace KorvaleAddin::ActiveX::Keyboard {

namespace {

bool Held(int key)
{
    return GetKeyState(key) < 0;
}

bool IsField(const QWidget &site, const QWidget &widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy() &&
           !widget.isWindow() && widget.isVisibleTo(&site) && widget.isEnabled();
}

/// The widget of site that has the focus, or that takes it when site's window is active.
QWidget *Focused(const QWidget &site)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && site.isAncestorOf(focus) ? focus : site.focusWidget();
}

/// Whether Tab (Shift+Tab when backwards) from the focused field reaches another field of
/// site before Qt's chain comes round to site again, where Qt would wrap.
bool TabStaysInside(const QWidget &site, bool backwards)
{
    const QWidget *focus = Focused(site);
    if (!focus || !site.isAncestorOf(focus))
        return false;
    const int widgets = int(site.findChildren<QWidget *>().size());
    const QWidget *next = focus;
    for (int step = 0; step < widgets; ++step) {
        next = backwards ? next->previousInFocusChain() : next->nextInFocusChain();
        if (next == &site)
            return false;
        if (IsField(site, *next))
            return true;
    }
    return false;
}

/// Whether the focused field presses itself with Enter, as a form's buttons do.
bool EnterIsTheFields(const QWidget &site)
{
    return qobject_cast<const QPushButton *>(Focused(site)) != nullptr;
}

} // namespace

QList<QWidget *> Fields(const QWidget &site)
{
    QList<QWidget *> fields;
    const int widgets = int(site.findChildren<QWidget *>().size());
    QWidget *next = site.nextInFocusChain();
    for (int step = 0; step < widgets && next != &site; ++step, next = next->nextInFocusChain()) {
        if (IsField(site, *next))
            fields.append(next);
    }
    return fields;
}

Owner OwnerOf(const QWidget &site, const MSG &message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP && message.message != WM_CHAR)
        return Owner::Either;
    // A character's code is the character: those of Tab, Enter and Escape are their keys'.
    const WPARAM key = message.wParam;
    const bool character = message.message == WM_CHAR;
    switch (key) {
    case VK_TAB:
        // Ctrl+Tab and Alt+Tab are no field's.
        if (Held(VK_CONTROL) || Held(VK_MENU))
            return Owner::Either;
        return TabStaysInside(site, Held(VK_SHIFT)) ? Owner::Control : Owner::Form;
    case VK_RETURN:
        return EnterIsTheFields(site) ? Owner::Control : Owner::Form;
    case VK_ESCAPE:
        return Owner::Form;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        return character ? Owner::Either : Owner::Control;
    default:
        return Owner::Either;
    }
}

LRESULT DialogCode(const QWidget &site, const MSG *message)
{
    const LRESULT always = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (message && OwnerOf(site, *message) == Owner::Control)
        return always | DLGC_WANTTAB | DLGC_WANTMESSAGE;
    return always;
}

void Enter(QWidget &site, HWND from)
{
    const HWND own = HWND(site.winId());
    if (!from || from == own || IsChild(own, from))
        return;
    if (Held(VK_LBUTTON) || Held(VK_RBUTTON) || Held(VK_MBUTTON))
        return;
    const QList<QWidget *> fields = Fields(site);
    if (fields.isEmpty())
        return;
    const bool backwards = Held(VK_TAB) && Held(VK_SHIFT);
    // The window is not active in Qt yet: the field is the one it gives the focus to once it
    // is.
    if (backwards)
        fields.last()->setFocus(Qt::BacktabFocusReason);
    else
        fields.first()->setFocus(Qt::TabFocusReason);
}

} // namespace KorvaleAddin::ActiveX::Keyboard
