/*
 * Joins a slider with a range-checked setter to an accessible interface that reads its tip aloud,
 * and builds the text for such a tip. The constructor registers the interface's factory, and the
 * interface keeps no copy of the slider's state: each call reads the widget as it is then.
 */
#include "Slider.h"

#include "Accessible.h"
#include "common/Numbers.h"

#include <QAccessibleWidget>

namespace KorvaleAddin {

namespace {

// Assistive technology reads the value as the slider's tip where it has one, as the tip
// says what the number means ("Easy : 1"); a slider without a tip reads its number.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleSlider(Slider &slider) : QAccessibleWidget(&slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // valueInterface() goes through this cast. The pointer must be converted to the second
        // base before it becomes a void pointer, or the caller would use the wrong address.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Value)
            return QAccessibleWidget::text(type);
        const QString tip = slider().toolTip();
        return tip.isEmpty() ? QString::number(slider().value()) : tip;
    }

    QVariant currentValue() const override { return slider().value(); }
    // setValue clamps, so unlike SetValue this does not throw: 11 on a range of 0 to 10 gives 10.
    void setCurrentValue(const QVariant &value) override { slider().setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider().maximum(); }
    QVariant minimumValue() const override { return slider().minimum(); }
    QVariant minimumStepSize() const override { return slider().singleStep(); }

private:
    Slider &slider() const { return *static_cast<Slider *>(widget()); }
};

} // namespace

Slider::Slider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    PresentAccessibleAs<Slider, AccessibleSlider>();
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(5);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
}

void Slider::SetValue(int value)
{
    setValue(Numbers::CheckedInRange(value, minimum(), maximum()));
}

QString LevelTip(int value, const QString &low, const QString &medium, const QString &high)
{
    // The limits themselves are medium: 2 is low, 3 and 7 are medium, 8 is high.
    const QString &level = value < 3 ? low : value > 7 ? high : medium;
    return level.arg(Numbers::PlainDecimal(value));
}

} // namespace KorvaleAddin
