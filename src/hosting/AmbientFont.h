#pragma once

#include <QFont>

class QWidget;

namespace KorvaleAddin {

/// The container's current font for control: its parent widget's font, or the
/// application's font while it has no parent.
QFont AmbientFont(const QWidget *control);

} // namespace KorvaleAddin
