#pragma once

#include <QFont>

class QWidget;

namespace KorvaleAddin {

/// The container's current font for control: its parent widget's font, or the
/// application's font while it has no parent.
QFont AmbientFont(const QWidget *control);

/// Gives window (a dialog or message box) the font of the widget that opens it, its parent.
/// A window of its own takes the application's font, not its parent's, and would look
/// apart from the page that opened it. Call it before the window lays out its texts.
void TakeOpenerFont(QWidget &window);

} // namespace KorvaleAddin
