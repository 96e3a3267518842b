/*
 * Takes fonts from the parent widget as they are at the call; without a parent, TakeOpenerFont
 * leaves the window's font alone.
 */
#include "AmbientFont.h"

#include <QApplication>
#include <QWidget>

namespace KorvaleAddin {

QFont AmbientFont(const QWidget *control)
{
    const QWidget *container = control ? control->parentWidget() : nullptr;
    return container ? container->font() : QApplication::font();
}

void TakeOpenerFont(QWidget &window)
{
    if (const QWidget *opener = window.parentWidget())
        window.setFont(opener->font());
}

} // namespace KorvaleAddin
