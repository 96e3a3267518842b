#include "ComboBox.h"

#include "FocusLoss.h"
#include "common/StandardErrors.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

namespace KorvaleAddin {

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
}

QString ComboBox::List(int index) const
{
    if (index < 0 || index >= count())
        throw StandardErrors::InvalidProcedureCall();
    return itemText(index);
}

void ComboBox::AddItem(const QString &text)
{
    AddItem(text, count());
}

void ComboBox::AddItem(const QString &text, int index)
{
    if (index < 0 || index > count())
        throw StandardErrors::InvalidProcedureCall();
    // The first entry of an empty list passes through the text on its way in; the text has
    // not changed for those who follow it.
    const QSignalBlocker quiet(lineEdit());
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
        Q_EMIT validate();
}

} // namespace KorvaleAddin
