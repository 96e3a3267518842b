#include "AmbientFont.h"

#include <QApplication>
#include <QWidget>

namespace KorvaleAddin {

QFont AmbientFont(const QWidget *control)
{
    const QWidget *container = control ? control->parentWidget() : nullptr;
    return container ? container->font() : QApplication::font();
}

} // namespace KorvaleAddin
