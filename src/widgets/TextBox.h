#pragma once

#include <QLineEdit>

namespace KorvaleAddin {

/**
 * A single-line text box with the platform's lost-focus event.
 *
 * It keeps texts of any length, typed or set by code (QLineEdit alone stops at 32767
 * characters).
 * The change event is QLineEdit::textChanged (it also reports texts set by code that
 * differ); Enter is QLineEdit::returnPressed. focusLost is emitted when the focus
 * leaves for another control.
 * @code
 * TextBox *txtText = new TextBox(QStringLiteral("0"), numberBox);
 * connect(txtText, &TextBox::focusLost, numberBox, [=] { ... keep the number in range ... });
 * @endcode
 */
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);
    explicit TextBox(const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace KorvaleAddin
