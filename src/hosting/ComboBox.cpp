/*
 * An editable combo box that neither stores nor completes typed text, refuses list indexes out of
 * range by throwing, and emits validate() when focus moves to another control.
 */
#include "ComboBox.h"

#include "FocusLoss.h"
#include "common/Errors.h"

namespace KorvaleAddin {

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

QString ComboBox::List(int index) const
{
    if (index < 0 || index >= count())
        throw Errors::InvalidProcedureCall();
    return itemText(index);
}

void ComboBox::AddItem(const QString &text)
{
    AddItem(text, count());
}

void ComboBox::AddItem(const QString &text, int index)
{
    if (index < 0 || index > count())
        throw Errors::InvalidProcedureCall();
    // Qt selects the first item put into an empty box, which would overwrite the typed text.
    const QString shown = Text();
    insertItem(index, text);
    SetText(shown);
}

void ComboBox::Clear()
{
    clear();
    // Typed text belongs to no item, so it is cleared separately.
    clearEditText();
}

void ComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (FocusMovedToAnotherControl(*event))
        Q_EMIT validate();
}

} // namespace KorvaleAddin
