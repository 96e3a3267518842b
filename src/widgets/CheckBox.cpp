/*
 * Maps Qt's check state to the numbers 0 to 2 and back, and replaces Qt's own toggling on a click.
 */
#include "CheckBox.h"

#include "common/StandardErrors.h"

namespace KorvaleAddin {

CheckBox::CheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent) {}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return kTicked;
    case Qt::PartiallyChecked:
        return kGreyed;
    default:
        return kClear;
    }
}

void CheckBox::SetValue(int value)
{
    // Indexed by value; a plain cast would swap 1 and 2, as Qt numbers PartiallyChecked 1 and
    // Checked 2.
    static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (value < kClear || value > kGreyed)
        throw StandardErrors::InvalidPropertyValue();
    setCheckState(states[value]);
}

void CheckBox::nextCheckState()
{
    // Setting PartiallyChecked turns on Qt's tristate mode, whose default step would cycle through
    // greyed.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace KorvaleAddin
