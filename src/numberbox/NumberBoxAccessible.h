#pragma once

#include <QAccessibleWidget>

namespace KorvaleAddin {

class KorvaleNumberBox;
class TextBox;
class VScrollBar;

/**
 * The number box as assistive technology sees it: one spin box, as Qt presents its own,
 * whose value is the number shown, whose range is Min to Max, and whose increase and decrease
 * actions step it as the scroll bar's upper and lower arrows do. Its text box and scroll bar
 * are its own parts, not controls of their own; the text box's text serves as the box's.
 */
class AccessibleNumberBox : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleNumberBox(KorvaleNumberBox &box);

    void *interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QString text(QAccessible::Text type) const override;

    QStringList actionNames() const override;
    void doAction(const QString &action) override;

    QVariant currentValue() const override;
    /// As if the user typed the number and left the box.
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    KorvaleNumberBox &box() const;
    TextBox &Text() const;
    VScrollBar &Arrows() const;
};

} // namespace KorvaleAddin
