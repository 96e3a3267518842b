#pragma once

#include "Twips.h"

#include <KorvaleAddin/ControlHosting.h>

#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

// Forms are laid out as the platform's form designer gives them: every control named,
// placed in twips within its parent, and a tab order over the whole form.
namespace KorvaleAddin {

/// Makes a control in parent and keeps it where its form reads it.
using ControlMaker = std::function<QWidget *(QWidget *parent)>;

/// One control of a form, as the form designer lists it.
struct FormControl
{
    /// The control's kind: what the maker makes.
    ControlMaker make;
    const char *name;
    /// The name of the frame that the control sits in; nullptr for the form itself.
    const char *frame;
    /// Left, top, width and height in twips within the frame. A label is sized to its caption.
    QRect twips;
    /// The caption, title or text that the control starts with; nullptr for none. Caption
    /// and tip are English source texts, which BuildForm translates.
    const char *caption;
    const char *tip;
    /// For a box, list or slider, which shows no caption: the name of the label, check box or
    /// frame that names it for assistive technology; nullptr for none.
    const char *label;
};

/// A class's tr(): the text that the installed catalogues give for an English source text,
/// in the class's context.
using Translator = QString (*)(const char *source, const char *disambiguation, int n);

/// The maker of a new Control, kept in member.
template <typename Control> ControlMaker Make(Control *&member)
{
    return [&member](QWidget *parent) { return member = new Control(parent); };
}

/// The maker of a public control created by its registered name, as a container creates
/// it, kept in member.
template <typename Control> ControlMaker MakeByName(Control *&member, const char *registeredName)
{
    return [&member, registeredName](QWidget *parent) {
        return member = static_cast<Control *>(
                   CreateControl(QString::fromLatin1(registeredName), parent));
    };
}

/**
 * Makes, names and places the controls of form in the order given; a frame comes before
 * the controls in it. Captions and tips go through tr, the form's class's tr(); a text that
 * no catalogue holds, unmarked or untranslated, is shown as written. For assistive
 * technology a control is named by its caption and described by its tip; a box, list or
 * slider, which shows no caption, is named by the control that its entry names as its label.
 * @code
 * BuildForm(surface, &OptionsPanel::tr, {
 *     // kind and member  name         frame     left, top, width, height
 *     //     caption, tip, label
 *     {Make(Frame1),      "Frame1",    nullptr,  {120, 2280, 5775, 2415},
 *         QT_TR_NOOP("Bots"), nullptr, nullptr},
 *     {Make(lstBots),     "lstBots",   "Frame1", {120, 240, 4575, 2010},
 *         nullptr, nullptr, "Frame1"},
 * });
 * @endcode
 */
void BuildForm(QWidget &form, Translator tr, std::initializer_list<FormControl> controls);

/// Chains the controls in this tab order; those that take no focus (labels, frames) are
/// passed over, and a control that hands its focus to a child keeps its place.
void SetTabOrder(std::initializer_list<QWidget *> controls);

} // namespace KorvaleAddin
