/*
 * Wraps a QScrollBar so that its range may run either way. Values are multiplied by m_direction on
 * their way into the bar and again on their way out, in Value and in the valueChanged relay. Both
 * end setters go through SetRange, which changes direction, range and position together.
 */
#include "VScrollBar.h"

#include "common/Numbers.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace KorvaleAddin {

namespace {

int CheckedChange(int change)
{
    return Numbers::CheckedInRange(change, 1, 32767);
}

} // namespace

VScrollBar::VScrollBar(QWidget *parent) : QWidget(parent), m_bar(new QScrollBar(Qt::Vertical, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    setFocusProxy(m_bar);
    m_bar->setRange(m_min, m_max);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    connect(m_bar, &QScrollBar::valueChanged, this,
            [this](int position) { Q_EMIT valueChanged(m_direction * position); });
}

void VScrollBar::SetMin(qint16 min)
{
    SetRange(min, m_max);
}

void VScrollBar::SetMax(qint16 max)
{
    SetRange(m_min, max);
}

void VScrollBar::SetRange(qint16 min, qint16 max)
{
    // Read before m_direction changes, because Value decodes the bar's position with it.
    const int old = Value();
    m_min = min;
    m_max = max;
    m_direction = min <= max ? 1 : -1;
    const int value = std::clamp(old, std::min<int>(min, max), std::max<int>(min, max));
    {
        // The bar passes through positions that mean nothing in the new direction.
        const QSignalBlocker blocker(m_bar);
        // With Min 255 and Max 0 the direction is -1 and the bar runs from -255 to 0; value 255 is
        // held as -255, at the top.
        m_bar->setRange(m_direction * min, m_direction * max);
        m_bar->setValue(m_direction * value);
    }
    // The silenced bar has reported nothing, so a value that had to move is reported here, once.
    if (value != old)
        Q_EMIT valueChanged(value);
}

qint16 VScrollBar::Value() const
{
    return qint16(m_direction * m_bar->value());
}

void VScrollBar::SetValue(int value)
{
    // In a range crossed from 255 to 0, value 4 is held as -4, and the relay turns it back into 4.
    m_bar->setValue(m_direction * Numbers::CheckedInRange(value, m_min, m_max));
}

void VScrollBar::Click(Arrow arrow)
{
    // The position is held negated for a crossed range, so Qt's directions hold as they are.
    m_bar->triggerAction(arrow == Arrow::Upper ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
}

int VScrollBar::SmallChange() const
{
    return m_bar->singleStep();
}

void VScrollBar::SetSmallChange(int change)
{
    m_bar->setSingleStep(CheckedChange(change));
}

int VScrollBar::LargeChange() const
{
    return m_bar->pageStep();
}

void VScrollBar::SetLargeChange(int change)
{
    m_bar->setPageStep(CheckedChange(change));
}

} // namespace KorvaleAddin
