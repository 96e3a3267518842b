#include "FormLayout.h"

#include <QLabel>

namespace KorvaleAddin {

QLabel *LabelInTwips(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    QLabel *label = PlaceInTwips(new QLabel(caption, parent), name, left, top, 0, 0);
    label->adjustSize();
    return label;
}

void SetTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (control->focusPolicy() == Qt::NoFocus && !control->focusProxy())
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace KorvaleAddin
