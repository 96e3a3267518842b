/*
 * Checks a slider's starting range and steps, that SetValue reports a change through valueChanged,
 * and that a value outside the range raises an error without moving the slider.
 */
#include "widgets/Slider.h"

#include "hosting/ThrownError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

TEST(Slider, StartsAsThePlatformsSlider)
{
    Slider slider;
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 10);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(slider.singleStep(), 1);
    EXPECT_EQ(slider.pageStep(), 5);
    EXPECT_EQ(slider.tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(slider.tickInterval(), 1);
}

TEST(Slider, SetValueReportsAChange)
{
    Slider slider;
    QSignalSpy changes(&slider, &QSlider::valueChanged);
    // 10 is the maximum itself, so the upper end counts as inside the range.
    slider.SetValue(10);
    EXPECT_EQ(slider.Value(), 10);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.front().front(), 10);
}

TEST(Slider, RefusesValuesOutsideItsRangeInsteadOfClamping)
{
    Slider slider;
    // Starting at 3 makes clamping visible: -1 would end at 0 and 11 at 10.
    slider.SetValue(3);
    QSignalSpy changes(&slider, &QSlider::valueChanged);
    for (int value : {-1, 11, 1000})
        EXPECT_EQ(ThrownErrorNumber([&] { slider.SetValue(value); }),
                  ErrorNumber::InvalidPropertyValue)
            << value;
    EXPECT_EQ(slider.Value(), 3);
    EXPECT_TRUE(changes.isEmpty());
}
