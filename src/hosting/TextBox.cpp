/*
 * Emits focusLost after QLineEdit's own handling, if FocusMovedToAnotherControl accepts the event.
 */
#include "TextBox.h"

#include "FocusLoss.h"

namespace KorvaleAddin {

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (FocusMovedToAnotherControl(*event))
        Q_EMIT focusLost();
}

} // namespace KorvaleAddin
