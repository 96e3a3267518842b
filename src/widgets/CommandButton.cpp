/*
 * Turns Enter on the focused button, and Escape in its window while cancel is set, into an
 * ordinary click, so clicked is the one signal to handle.
 */
#include "CommandButton.h"

#include <QKeyEvent>
#include <QShortcut>

namespace KorvaleAddin {

CommandButton::CommandButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent),
      m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QPushButton::click))
{
    // In a QDialog a push button is auto-default unless told otherwise, and Enter elsewhere could
    // then press it.
    setAutoDefault(false);
    m_escape->setEnabled(false);
}

bool CommandButton::Cancel() const
{
    return m_escape->isEnabled();
}

void CommandButton::SetCancel(bool cancel)
{
    m_escape->setEnabled(cancel);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(event);
}

} // namespace KorvaleAddin
