/*
 * Drives a vertical scroll bar both from code and with mouse events sent to the QScrollBar inside
 * it. Min belongs to the top and Max to the bottom even when Min is the larger number, so many
 * cases use a crossed range such as 255 to 0. The fixture shows the bar first, since the clicks
 * depend on its real size. Spies are created after the range is set, because setting it can itself
 * move the position.
 */
#include "widgets/VScrollBar.h"

#include "hosting/ThrownError.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

// A scroll bar on screen, tall enough for arrows, track and thumb to be told apart.
class VScrollBarTest : public testing::Test
{
protected:
    VScrollBarTest()
    {
        bar.resize(16, 200);
        bar.show();
        // EXPECT is used because the ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }

    // The value has to come last, as SetValue refuses one outside the current range. From the
    // starting range of 0 to 32767, -32768 would be refused until the new ends are set.
    void SetRange(qint16 min, qint16 max, int value)
    {
        bar.SetMin(min);
        bar.SetMax(max);
        bar.SetValue(value);
    }

    // x is 8, the middle of the 16 pixel width, and y counts from the top.
    void ClickAt(int y) { QTest::mouseClick(Inner(), Qt::LeftButton, {}, QPoint(8, y)); }
    QScrollBar *Inner() { return bar.findChild<QScrollBar *>(); }

    VScrollBar bar;
};

} // namespace

TEST_F(VScrollBarTest, StartsAsThePlatformsScrollBar)
{
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 32767);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 1);
}

TEST_F(VScrollBarTest, TheUpperArrowMovesTowardMinAlsoWhenMinIsTheLarger)
{
    // In the range 255 to 0 the upper arrow takes 4 to 5, toward Min. At an end the arrow changes
    // nothing. The last two rows span 65535 steps, more than 16 signed bits can hold.
    const struct
    {
        qint16 min, max;
        int start;
        bool upperArrow;
        int expected;
    } cases[] = {
        {0, 100, 50, true, 49},
        {0, 100, 50, false, 51},
        {255, 0, 4, true, 5},
        {255, 0, 4, false, 3},
        {255, 0, 255, true, 255},
        {255, 0, 0, false, 0},
        {32767, -32768, -32768, true, -32767},
        {-32768, 32767, -32768, false, -32767},
    };
    for (const auto &c : cases) {
        SetRange(c.min, c.max, c.start);
        QSignalSpy changes(&bar, &VScrollBar::valueChanged);
        // Three pixels from the top or bottom edge lands on an arrow.
        ClickAt(c.upperArrow ? 3 : bar.height() - 3);
        EXPECT_EQ(bar.Value(), c.expected) << c.min << ".." << c.max << " from " << c.start;
        // A click that cannot move the position must not emit a signal either.
        const QList<QList<QVariant>> expectedChanges =
            c.expected == c.start ? QList<QList<QVariant>>() : QList<QList<QVariant>>{{c.expected}};
        EXPECT_EQ(changes, expectedChanges) << c.min << ".." << c.max << " from " << c.start;
    }
}

TEST_F(VScrollBarTest, TheTrackAndTheThumbFollowTheCrossedRange)
{
    SetRange(100, 0, 50);
    bar.SetLargeChange(10);
    // Max is 0 and lies at the bottom, so a page of 10 downward takes 50 to 40.
    ClickAt(bar.height() - 30); // the track below the thumb
    EXPECT_EQ(bar.Value(), 40);
    ClickAt(30); // the track above it
    EXPECT_EQ(bar.Value(), 50);

    // Dragging the thumb down goes toward Max.
    QSignalSpy changes(&bar, &VScrollBar::valueChanged);
    // At 50 in a range of 100 to 0 the thumb is centred, so a press at half height grabs it.
    const QPoint thumb(8, bar.height() / 2);
    QTest::mousePress(Inner(), Qt::LeftButton, {}, thumb);
    QTest::mouseMove(Inner(), thumb + QPoint(0, 40));
    QTest::mouseRelease(Inner(), Qt::LeftButton, {}, thumb + QPoint(0, 40));
    EXPECT_LT(bar.Value(), 50);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.back().front(), bar.Value());
}

TEST_F(VScrollBarTest, SetValueRefusesPositionsOutsideTheRangeInEitherOrder)
{
    const struct
    {
        qint16 min, max;
        int value;
    } cases[] = {{0, 100, 101}, {0, 100, -1}, {255, 0, 256}, {255, 0, -1}, {0, 0, 1}};
    for (const auto &c : cases) {
        // Starts at Min, which is valid in both directions and in the range 0 to 0, where no other
        // value is.
        SetRange(c.min, c.max, c.min);
        QSignalSpy changes(&bar, &VScrollBar::valueChanged);
        EXPECT_EQ(ThrownErrorNumber([&] { bar.SetValue(c.value); }),
                  ErrorNumber::InvalidPropertyValue)
            << c.min << ".." << c.max << ": " << c.value;
        EXPECT_EQ(bar.Value(), c.min);
        EXPECT_TRUE(changes.isEmpty());
    }
}

TEST_F(VScrollBarTest, CodeThatMovesThePositionReportsTheChange)
{
    SetRange(255, 0, 4);
    QSignalSpy changes(&bar, &VScrollBar::valueChanged);
    bar.SetValue(200);
    // Repeating the value gives no second report.
    bar.SetValue(200);
    // The range becomes 100 to 0, so 200 no longer fits and moves to the nearer end, 100, with a
    // report. The next range, 100 to -5, still holds 100.
    bar.SetMin(100); // the position moves into the new range
    bar.SetMax(-5);  // it stays
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(changes, (QList<QList<QVariant>>{{200}, {100}}));
}

TEST_F(VScrollBarTest, ChangesOutsideOneTo32767AreRefused)
{
    // The values lie just outside the allowed 1 to 32767, plus a negative one.
    for (int change : {0, -1, 32768}) {
        EXPECT_EQ(ThrownErrorNumber([&] { bar.SetSmallChange(change); }),
                  ErrorNumber::InvalidPropertyValue);
        EXPECT_EQ(ThrownErrorNumber([&] { bar.SetLargeChange(change); }),
                  ErrorNumber::InvalidPropertyValue);
    }
    // The refused calls leave both steps at their starting value.
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 1);
}
