#pragma once

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/korvaleaddin_export.h>

#include <QFont>
#include <QString>
#include <memory>

/// \file
/// KorvaleNumberBox, the numeric spin box.

namespace KorvaleAddin {

/**
 * A text box that always holds a number, with a small scroll bar whose arrows step the
 * number up and down within Min to Max.
 *
 * The number is exchanged as text (Value). While the user types any number may stand in
 * the box; the range is enforced when the focus leaves it. Created by name as
 * "KorvaleAddin.KorvaleNumberBox". The box takes the focus as one control, and assistive
 * technology sees it as one spin box: its value and range, and actions that step it as the
 * arrows do. Its name comes from the label whose buddy it is, its description from its tip.
 *
 * Every write of a property marks it changed for the container (propertyChanged), also a
 * write of the value it already holds; the property's own change signal (MinChanged,
 * ValueChanged ...) reports only a new value. A 16-bit property (Min, Max, BackStyle,
 * BorderStyle) refuses a number outside -32768 to 32767 with a warning and keeps its value:
 * a form or Qt Designer sets properties with no way to take an error back.
 * @code
 * auto *bots = new KorvaleAddin::KorvaleNumberBox(page);
 * bots->InitProperties();
 * bots->setMin(0);
 * bots->setMax(255);
 * bots->setValue("4");
 * @endcode
 */
class KORVALEADDIN_EXPORT KorvaleNumberBox : public HostedControl
{
    Q_OBJECT
    /// The background colour number, 0x00BBGGRR: kept and saved, not applied on screen.
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)
    /// The foreground colour number, 0x00BBGGRR: kept and saved, not applied on screen.
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY ForeColorChanged)
    /// The box's own enabled field, not the widget's enabled: kept and saved, not applied.
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFlag NOTIFY EnabledChanged)
    /// The box's own font field, not the widget's font: kept and saved, not applied on
    /// screen. A new box takes the container's font.
    Q_PROPERTY(QFont Font READ Font WRITE setFontObject NOTIFY FontChanged)
    // The 16-bit numbers are int for forms and Qt Designer, which edit no narrower type; the
    // setters refuse what does not fit, and callers by name see the 16 bits (Type:).
    /// A 16-bit style number: kept and saved, not applied on screen.
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle NOTIFY BackStyleChanged)
    /// A 16-bit border style number: kept and saved, not applied on screen.
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY BorderStyleChanged)
    /// The lower end of the range, a 16-bit number.
    Q_PROPERTY(int Min READ Min WRITE setMin NOTIFY MinChanged)
    /// The upper end of the range, a 16-bit number.
    Q_PROPERTY(int Max READ Max WRITE setMax NOTIFY MaxChanged)
    /// The number shown, as text.
    Q_PROPERTY(QString Value READ Value WRITE setValue NOTIFY ValueChanged)
    Q_CLASSINFO("Type:BackStyle", "qint16")
    Q_CLASSINFO("Type:BorderStyle", "qint16")
    Q_CLASSINFO("Type:Min", "qint16")
    Q_CLASSINFO("Type:Max", "qint16")
    Q_CLASSINFO("Description", "A text box that always holds a number, with a small scroll bar "
                               "whose arrows step the number up and down within Min to Max.")
    Q_CLASSINFO("Description:BackColor",
                "Returns/sets the background color used to display text and graphics in an "
                "object.")
    Q_CLASSINFO("Description:ForeColor",
                "Returns/sets the foreground color used to display text and graphics in an "
                "object.")
    Q_CLASSINFO("Description:Enabled",
                "Returns/sets a value that determines whether an object can respond to "
                "user-generated events.")
    Q_CLASSINFO("Description:Font", "Returns a Font object.")
    Q_CLASSINFO("Description:BackStyle",
                "Indicates whether a Label or the background of a Shape is transparent or opaque.")
    Q_CLASSINFO("Description:BorderStyle", "Returns/sets the border style for an object.")
    Q_CLASSINFO("Description:Refresh", "Forces a complete repaint of a object.")
    Q_CLASSINFO("Description:Min",
                "Returns/sets a scroll bar position's maximum Value property setting.")
    Q_CLASSINFO("Description:Max",
                "Returns/sets a scroll bar position's maximum Value property setting.")
    Q_CLASSINFO("Description:Value", "Returns/sets the text contained in the control.")
    // A call by name that writes Value refuses a number beyond a double as an overflow.
    Q_CLASSINFO("NumberText:Value", "the leading number")
    Q_CLASSINFO("Description:Click",
                "Occurs when the user presses and then releases a mouse button over an object.")
    Q_CLASSINFO("Description:DblClick",
                "Occurs when the user presses and releases a mouse button and then presses and "
                "releases it again over an object.")
    Q_CLASSINFO("Description:KeyDown",
                "Occurs when the user presses a key while an object has the focus.")
    Q_CLASSINFO("Description:KeyPress", "Occurs when the user presses and releases an ANSI key.")
    Q_CLASSINFO("Description:KeyUp",
                "Occurs when the user releases a key while an object has the focus.")
    Q_CLASSINFO("Description:MouseDown",
                "Occurs when the user presses the mouse button while an object has the focus.")
    Q_CLASSINFO("Description:MouseMove", "Occurs when the user moves the mouse.")
    Q_CLASSINFO("Description:MouseUp",
                "Occurs when the user releases the mouse button while an object has the focus.")

public:
    /// A new box, as a container places it: Min 100, Max 0, Value "0".
    explicit KorvaleNumberBox(QWidget *parent = nullptr);
    ~KorvaleNumberBox() override;

    /// The box's surface; its parts keep their places whatever size the container gives it.
    QSize sizeHint() const override;

    // Appearance fields: kept and saved, but not applied to the box on screen.
    /// Reads BackColor.
    quint32 BackColor() const;
    /// Writes BackColor.
    void setBackColor(quint32 color);
    /// Reads ForeColor.
    quint32 ForeColor() const;
    /// Writes ForeColor.
    void setForeColor(quint32 color);
    /// Reads Enabled.
    bool Enabled() const;
    /// Writes Enabled.
    void setEnabledFlag(bool enabled);
    /// Reads Font.
    QFont Font() const;
    /// Writes Font.
    void setFontObject(const QFont &font);
    /// Reads BackStyle.
    qint16 BackStyle() const;
    /// Writes BackStyle; a number beyond 16 bits is refused with a warning.
    void setBackStyle(int style);
    /// Reads BorderStyle.
    qint16 BorderStyle() const;
    /// Writes BorderStyle; a number beyond 16 bits is refused with a warning.
    void setBorderStyle(int style);

    /// Does nothing.
    Q_INVOKABLE void Refresh();

    /// The lower end of the range (held, crossed over, as the scroll bar's maximum).
    qint16 Min() const;
    /// Writes Min; a number beyond 16 bits is refused with a warning. The number shown stays
    /// until the focus leaves the box.
    void setMin(int min);
    /// The upper end of the range (held as the scroll bar's minimum).
    qint16 Max() const;
    /// Writes Max; a number beyond 16 bits is refused with a warning. The number shown stays
    /// until the focus leaves the box.
    void setMax(int max);
    /// The number as text; a text set here is normalised like a typed one.
    QString Value() const;
    /// Writes Value; the range is enforced when the focus leaves the box, not here. A text
    /// whose number no double holds ("1e999") leaves the number as it was; written by name
    /// (CallByName, a container), it is refused with an Error (6, Overflow) and nothing is
    /// marked changed.
    void setValue(const QString &value);

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

Q_SIGNALS:
    /// BackColor has changed to color.
    void BackColorChanged(quint32 color);
    /// ForeColor has changed to color.
    void ForeColorChanged(quint32 color);
    /// Enabled has changed to enabled.
    void EnabledChanged(bool enabled);
    /// Font has changed to font.
    void FontChanged(const QFont &font);
    /// BackStyle has changed to style.
    void BackStyleChanged(qint16 style);
    /// BorderStyle has changed to style.
    void BorderStyleChanged(qint16 style);
    /// Min has changed to min.
    void MinChanged(qint16 min);
    /// Max has changed to max.
    void MaxChanged(qint16 max);
    /// Also when the user types or steps to another number.
    void ValueChanged(const QString &value);

    /// \name Events for containers that bind to them
    ///@{

    /// Declared for containers that bind to it; the control never raises it.
    void Click();
    void DblClick();
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    ///@}

public:
    /// The text box's answer, as the input method works in the text box.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // The box takes the focus as one control, as a spin box does, and hands the keys and
    // its focus changes to its text box.
    /// Hands a shortcut override to the text box, so that the keys it takes (Home, Ctrl+A ...)
    /// are no shortcuts while it has them.
    bool event(QEvent *event) override;
    /// \name Focus, keys and input handed to the text box
    ///@{

    /// Hands the event to the text box.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    ///@}

private:
    class KORVALEADDIN_NO_EXPORT Private;
    std::unique_ptr<Private> d;
};

} // namespace KorvaleAddin
