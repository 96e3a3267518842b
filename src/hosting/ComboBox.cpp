#include "ComboBox.h"

#include "ControlErrors.h"
#include "FocusLoss.h"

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
        throw InvalidProcedureCall();
    return itemText(index);
}

void ComboBox::AddItem(const QString &text)
{
    AddItem(text, count());
}

void ComboBox::AddItem(const QString &text, int index)
{
    if (index < 0 || index > count())
        throw InvalidProcedureCall();
    const QString shown = Text();
    insertItem(index, text);
    SetText(shown);
}

void ComboBox::Clear()
{
    clear();
    clearEditText();
}

void ComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (FocusMovedToAnotherControl(*event))
        emit validate();
}

} // namespace KorvaleAddin
