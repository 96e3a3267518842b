/*
 * Converts twips to pixels for each axis separately, at the reference widget's logical DPI.
 */
#include "Twips.h"

#include <QWidget>

namespace KorvaleAddin {

namespace {

constexpr double kTwipsPerInch = 1440.0;

int ToPixels(int twips, int dotsPerInch)
{
    // The double divisor keeps the fraction for qRound: 100 twips at 96 DPI are 6.67, so 7 pixels.
    return qRound(twips * dotsPerInch / kTwipsPerInch);
}

} // namespace

int TwipsToPixelsX(const QWidget &reference, int twips)
{
    return ToPixels(twips, reference.logicalDpiX());
}

int TwipsToPixelsY(const QWidget &reference, int twips)
{
    return ToPixels(twips, reference.logicalDpiY());
}

QRect TwipsRect(const QWidget &reference, int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(reference, left), TwipsToPixelsY(reference, top),
                 TwipsToPixelsX(reference, width), TwipsToPixelsY(reference, height));
}

} // namespace KorvaleAddin
