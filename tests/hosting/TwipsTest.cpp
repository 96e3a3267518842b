/*
 * Checks the twip to pixel conversions at 96 dpi and the order in which AmbientFont looks for a
 * font.
 */
#include "hosting/Twips.h"
#include "hosting/AmbientFont.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

TEST(Twips, AnInchIsTheLogicalResolution)
{
    QWidget reference;
    ASSERT_EQ(reference.logicalDpiX(), 96) << "the offscreen platform's resolution";
    ASSERT_EQ(reference.logicalDpiY(), 96);
    EXPECT_EQ(TwipsToPixelsX(reference, 1440), 96);
    EXPECT_EQ(TwipsToPixelsY(reference, 7), 0); // 15 twips to the pixel, rounded
    EXPECT_EQ(TwipsToPixelsY(reference, 8), 1);
    // Position and size are both divided by 15: 120 gives 8, 240 gives 16, 1455 gives 97 and 315
    // gives 21.
    EXPECT_EQ(TwipsRect(reference, 120, 240, 1455, 315), QRect(8, 16, 97, 21));
}

TEST(AmbientFont, IsTheContainersFontElseTheApplications)
{
    QWidget container;
    container.setFont(QFont(QStringLiteral("Serif"), 21));
    QWidget control(&container);
    EXPECT_EQ(AmbientFont(&control), container.font());

    QWidget alone;
    EXPECT_EQ(AmbientFont(&alone), QApplication::font());
    EXPECT_EQ(AmbientFont(nullptr), QApplication::font());
}
