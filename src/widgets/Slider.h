#pragma once

#include <QSlider>

namespace KorvaleAddin {

/**
 * A horizontal slider that refuses values outside its range instead of clamping them.
 *
 * It starts as the platform's slider does: range 0 to 10, value 0, arrow-key step 1,
 * page step 5, a tick at every value below the groove. The range, steps and ticks are
 * QSlider's own (setRange, setSingleStep, setPageStep, setTickInterval); the tip text
 * is QWidget::toolTip, which assistive technology reads as the value (set a tip that says
 * what the value means); valueChanged is the change event, also for values set by code.
 * @code
 * Slider *slBotSkill = new Slider(frame);
 * slBotSkill->setPageStep(2);
 * slBotSkill->SetValue(1);
 * slBotSkill->SetValue(11);   // throws Error (InvalidPropertyValue), stays at 1
 * @endcode
 */
class Slider : public QSlider
{
    Q_OBJECT

public:
    explicit Slider(QWidget *parent = nullptr);

    int Value() const { return value(); }
    /// Throws Error (InvalidPropertyValue) for a value outside minimum() to maximum().
    void SetValue(int value);
};

/// The tip of a slider of 0 to 10 that says what its value means: low below 3, high above
/// 7, medium between; each text holds %1 for the value.
QString LevelTip(int value, const QString &low, const QString &medium, const QString &high);

} // namespace KorvaleAddin
