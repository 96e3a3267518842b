#pragma once

#include <QList>
#include <windows.h>

class QWidget;

/**
 * How a placed control shares the keyboard with the form around it, as a form's own
 * controls do: Tab and Shift+Tab move through the control's fields and, past its last (or
 * before its first), on to the form's next control; Enter and Escape belong to the form (its
 * default and cancel buttons) unless the focused field uses them itself; the keys that move
 * inside a field (the arrows, Home, End, Page Up and Down) and the characters are the
 * control's.
 *
 * site is the widget that holds the control, whose window the container holds. A drop-down
 * list that is open is a window of its own, not the site's: its keys (its own Escape among
 * them) never reach these questions.
 */
namespace KorvaleAddin::ActiveX::Keyboard {

/// The fields of site that Tab visits, in their order, as Qt's own Tab chooses them: the
/// widgets that take the focus by Tab, shown and enabled.
QList<QWidget *> Fields(const QWidget &site);

/// Who answers a key while a field of the control has the focus.
enum class Owner {
    Control, ///< the control: the form's dialog navigation must not take it
    Form,    ///< the form: Tab out of the control, Enter and Escape a field does not use
    Either,  ///< neither navigates with it (a letter): it goes to the field as usual
};
/// Who answers message (a key's WM_KEYDOWN, WM_KEYUP or WM_CHAR) in site.
Owner OwnerOf(const QWidget &site, const MSG &message);

/// The answer to WM_GETDLGCODE, which a form's dialog manager sends the control's window with
/// the key it is about to handle (message), or none, before it moves the focus or presses a
/// button: it leaves the form the keys that are the form's.
LRESULT DialogCode(const QWidget &site, const MSG *message);

/// The focus, coming into site's window from the window from (another control of the form):
/// to the first field, or the last when it comes by Shift+Tab; a click leaves it to the field
/// clicked, and from no window (the form's window activated again) it returns where it was.
void Enter(QWidget &site, HWND from);

} // namespace KorvaleAddin::ActiveX::Keyboard
