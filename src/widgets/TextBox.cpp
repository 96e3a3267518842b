/*
 * Lifts QLineEdit's length limit and reports focus-out events as focusLost when another control
 * takes the focus.
 */
#include "TextBox.h"

#include "FocusLoss.h"

#include <limits>

namespace KorvaleAddin {

TextBox::TextBox(QWidget *parent) : TextBox(QString(), parent) {}

TextBox::TextBox(const QString &text, QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max()); // before the text, which it would cut
    setText(text);
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    // The base class goes first, so an editingFinished it emits comes before focusLost.
    QLineEdit::focusOutEvent(event);
    if (FocusMovedToAnotherControl(*event))
        Q_EMIT focusLost();
}

} // namespace KorvaleAddin
