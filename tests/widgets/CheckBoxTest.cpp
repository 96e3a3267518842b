/*
 * Checks how the numbers 0, 1 and 2 map to Qt's check states, that other numbers are refused, and
 * what the space key does to a greyed box.
 */
#include "widgets/CheckBox.h"

#include "hosting/ThrownError.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

TEST(CheckBox, TakesTheThreeCheckStates)
{
    const struct
    {
        int value;
        Qt::CheckState state;
    } cases[] = {{1, Qt::Checked}, {2, Qt::PartiallyChecked}, {0, Qt::Unchecked}};
    CheckBox box(QStringLiteral("Arena Mode"));
    EXPECT_EQ(box.Value(), 0);
    for (const auto &c : cases) {
        box.SetValue(c.value);
        EXPECT_EQ(box.Value(), c.value);
        EXPECT_EQ(box.checkState(), c.state);
    }
}

TEST(CheckBox, RefusesOtherValuesAndKeepsItsOwn)
{
    CheckBox box(QStringLiteral("Arena Mode"));
    // Starts from 2 rather than the initial 0, so that a refused value which reset the box would
    // be noticed.
    box.SetValue(2);
    for (int value : {-1, 3, 255})
        EXPECT_EQ(ThrownErrorNumber([&] { box.SetValue(value); }),
                  ErrorNumber::InvalidPropertyValue)
            << value;
    EXPECT_EQ(box.Value(), 2);
}

TEST(CheckBox, TheUserTicksAGreyedBoxAndNeverGreysIt)
{
    CheckBox box(QStringLiteral("Arena Mode"));
    box.SetValue(2);
    QList<int> seen;
    for (int click = 0; click < 3; ++click) {
        QTest::keyClick(&box, Qt::Key_Space);
        seen.append(box.Value());
    }
    // A plain tristate QCheckBox would be greyed again by the third press, giving 1, 0, 2.
    EXPECT_EQ(seen, (QList<int>{1, 0, 1}));
}
