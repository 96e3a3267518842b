#pragma once

#include <QCheckBox>

namespace KorvaleAddin {

/**
 * A check box whose value is the platform's check state: 0 clear, 1 ticked, 2 greyed.
 *
 * Greyed is only ever set by code; a click on a greyed box ticks it, and the user
 * otherwise toggles between clear and ticked.
 * @code
 * CheckBox *chkArena = new CheckBox(tr("Arena Mode"), panel);
 * chkArena->SetValue(1);
 * chkArena->SetValue(3);   // throws Error (InvalidPropertyValue), stays ticked
 * @endcode
 */
class CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    static constexpr int kClear = 0;
    static constexpr int kTicked = 1;
    static constexpr int kGreyed = 2;

    explicit CheckBox(QWidget *parent = nullptr) : CheckBox(QString(), parent) {}
    explicit CheckBox(const QString &caption, QWidget *parent = nullptr);

    int Value() const;
    /// Throws Error (InvalidPropertyValue) for a value other than kClear, kTicked or kGreyed.
    void SetValue(int value);

protected:
    void nextCheckState() override;
};

} // namespace KorvaleAddin
