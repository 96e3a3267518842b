/*
 * A horizontal slider from 0 to 10 that refuses a value outside its range with an error, where
 * QSlider would clamp it.
 */
#include "Slider.h"

#include "common/Errors.h"

namespace KorvaleAddin {

Slider::Slider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(5);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
}

void Slider::SetValue(int value)
{
    if (value < minimum() || value > maximum())
        throw Errors::InvalidPropertyValue();
    setValue(value);
}

} // namespace KorvaleAddin
