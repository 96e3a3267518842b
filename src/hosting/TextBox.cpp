#include "TextBox.h"

#include "FocusLoss.h"

namespace KorvaleAddin {

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (FocusMovedToAnotherControl(*event))
        emit focusLost();
}

} // namespace KorvaleAddin
