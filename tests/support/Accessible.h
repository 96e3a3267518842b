#pragma once

#include <QAccessible>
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

/**
 * Walks window's accessible tree from the top and checks what a screen reader finds at
 * each control that Tab stops at (or will, once enabled): a name, and the tip as the
 * description where the control has a tip. Checks too that the walk reaches every such
 * control.
 */
void ExpectEveryFocusStopNamed(QWidget &window);

} // namespace KorvaleAddin::Testing
