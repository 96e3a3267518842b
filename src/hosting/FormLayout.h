#pragma once

#include "Twips.h"

#include <QString>
#include <initializer_list>

class QLabel;
class QWidget;

// Forms are laid out as the platform's form designer gives them: every control named,
// placed in twips within its parent, and a tab order over the whole form.
namespace KorvaleAddin {

/**
 * Names control and places it at left, top with width and height in twips.
 * @code
 * cboModDir = PlaceInTwips(new ComboBox(page), "cboModDir", 120, 120, 1455, 315);
 * @endcode
 */
template <typename Control>
Control *PlaceInTwips(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(TwipsRect(*control, left, top, width, height));
    return control;
}

/// A label sized to its caption, with its top left corner at left, top in twips.
QLabel *LabelInTwips(QWidget *parent, const char *name, const QString &caption, int left, int top);

/// Chains the controls in this tab order; those that take no focus (labels, frames) are
/// passed over, and a control that hands its focus to a child keeps its place.
void SetTabOrder(std::initializer_list<QWidget *> controls);

} // namespace KorvaleAddin
