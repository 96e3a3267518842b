#pragma once

#include <QWidget>

class QScrollBar;

namespace KorvaleAddin {

/**
 * A vertical scroll bar with the platform's 16-bit range, which may be crossed.
 *
 * The upper arrow moves the position toward Min and the lower arrow toward Max, also
 * when Min is the larger; a position at Min shows the thumb at the top. A new bar has
 * Min 0, Max 32767, Value 0 and both changes 1. valueChanged reports every change of
 * Value: arrow and track clicks, drags, SetValue, and a range change that moves it.
 * @code
 * VScrollBar *vsScroll = new VScrollBar(numberBox);
 * vsScroll->SetMin(255);   // crossed: the upper arrow counts up
 * vsScroll->SetMax(0);
 * vsScroll->SetValue(4);   // emits valueChanged(4)
 * vsScroll->SetValue(300); // throws Error (InvalidPropertyValue), stays at 4
 * @endcode
 */
class VScrollBar : public QWidget
{
    Q_OBJECT

public:
    explicit VScrollBar(QWidget *parent = nullptr);

    qint16 Min() const { return m_min; }
    qint16 Max() const { return m_max; }
    /// Each sets one end of the range; a position outside the new range moves into it.
    void SetMin(qint16 min);
    void SetMax(qint16 max);

    qint16 Value() const;
    /// Throws Error (InvalidPropertyValue) for a position outside the range (in either order).
    void SetValue(int value);

    enum class Arrow { Upper, Lower };
    /// Steps as a click on arrow does: the upper toward Min, the lower toward Max.
    void Click(Arrow arrow);

    /// The step of an arrow click, and of a click in the track: 1 to 32767, else Error
    /// (InvalidPropertyValue).
    int SmallChange() const;
    void SetSmallChange(int change);
    int LargeChange() const;
    void SetLargeChange(int change);

Q_SIGNALS:
    void valueChanged(int value);

private:
    void SetRange(qint16 min, qint16 max);

    // Qt's scroll bar keeps its minimum below its maximum and moves toward the minimum on
    // the upper arrow. A crossed range is therefore held negated (position = m_direction *
    // Value), which keeps both the arrows and the thumb in the platform's directions.
    QScrollBar *m_bar;
    qint16 m_min = 0;
    qint16 m_max = 32767;
    int m_direction = 1;
};

} // namespace KorvaleAddin
