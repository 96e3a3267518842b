/*
 * Presents the number box to assistive tools as a single spin box, with its text box and scroll
 * bar hidden as children. Readings come from the box's properties, while changes go through the
 * two parts, so that the box's own change handlers run and keep text and scroll bar in step.
 */
#include "NumberBoxAccessible.h"

#include "common/Numbers.h"
#include "widgets/TextBox.h"
#include "widgets/VScrollBar.h"

#include <KorvaleAddin/KorvaleNumberBox.h>

namespace KorvaleAddin {

namespace {

// Relies on the object names that the box's constructor gives its parts; a part renamed there must
// be renamed here too.
template <typename Part> Part &PartOf(const KorvaleNumberBox &box, const char *name)
{
    return *box.findChild<Part *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

} // namespace

AccessibleNumberBox::AccessibleNumberBox(KorvaleNumberBox &box)
    : QAccessibleWidget(&box, QAccessible::SpinBox)
{
}

void *AccessibleNumberBox::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface *>(this);
    case QAccessible::TextInterface:
    case QAccessible::EditableTextInterface:
        // Answered by the inner text box's own interface, since the text and its caret live there.
        return QAccessible::queryAccessibleInterface(&Text())->interface_cast(type);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

int AccessibleNumberBox::childCount() const
{
    return 0;
}

QAccessibleInterface *AccessibleNumberBox::child(int) const
{
    return nullptr;
}

int AccessibleNumberBox::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AccessibleNumberBox::text(QAccessible::Text type) const
{
    return type == QAccessible::Value ? box().Value() : QAccessibleWidget::text(type);
}

QStringList AccessibleNumberBox::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void AccessibleNumberBox::doAction(const QString &action)
{
    // The range lies crossed over in the scroll bar, so the upper arrow is the one that increases.
    if (action == increaseAction())
        Arrows().Click(VScrollBar::Arrow::Upper);
    else if (action == decreaseAction())
        Arrows().Click(VScrollBar::Arrow::Lower);
    else
        QAccessibleWidget::doAction(action);
}

QVariant AccessibleNumberBox::currentValue() const
{
    return Numbers::LeadingValue(box().Value());
}

void AccessibleNumberBox::setCurrentValue(const QVariant &value)
{
    // Setting the text runs the box's change handler, which moves the scroll bar and emits
    // ValueChanged if the number differs.
    Text().setText(
        Numbers::PlainDecimal(Numbers::KeptInRange(value.toDouble(), box().Min(), box().Max())));
}

QVariant AccessibleNumberBox::maximumValue() const
{
    return box().Max();
}

QVariant AccessibleNumberBox::minimumValue() const
{
    return box().Min();
}

QVariant AccessibleNumberBox::minimumStepSize() const
{
    return Arrows().SmallChange();
}

KorvaleNumberBox &AccessibleNumberBox::box() const
{
    return *static_cast<KorvaleNumberBox *>(widget());
}

TextBox &AccessibleNumberBox::Text() const
{
    return PartOf<TextBox>(box(), "txtText");
}

VScrollBar &AccessibleNumberBox::Arrows() const
{
    return PartOf<VScrollBar>(box(), "vsScroll");
}

} // namespace KorvaleAddin
