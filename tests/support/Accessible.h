#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QWidget;

namespace KorvaleAddin::Testing {

/// The interface through which assistive technology sees control.
QAccessibleInterface &AccessibleOf(QWidget &control);

/**
 * The name a screen reader announces for control: its accessible name, or for a combo box,
 * whose name Qt fills with its text on Linux, the label that labels it where one does.
 */
QString AnnouncedName(QAccessibleInterface &control);

/// The interface of every control of window that Tab stops at, found by walking window's
/// accessible tree from the top, in the order found.
QList<QAccessibleInterface *> FocusStops(QWidget &window);

/**
 * Checks what a screen reader finds at each focus stop of window: a name, and the tip as
 * the description where the control has a tip; and that the walk of the accessible tree
 * reaches every control that Tab stops at.
 */
void ExpectEveryFocusStopNamed(QWidget &window);

} // namespace KorvaleAddin::Testing
