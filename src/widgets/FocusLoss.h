#pragma once

#include <QFocusEvent>

namespace KorvaleAddin {

/// True when the focus went to another control of the application: not to a popup of
/// the control itself, and not away with its window when the user switches windows.
inline bool FocusMovedToAnotherControl(const QFocusEvent &event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

} // namespace KorvaleAddin
