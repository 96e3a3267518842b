#pragma once

#include <QRect>

class QWidget;

// Layouts are given in twips, 1440 to the inch; they become pixels at the logical
// resolution of the screen that the reference widget is on.
namespace KorvaleAddin {

int TwipsToPixelsX(const QWidget &reference, int twips);
int TwipsToPixelsY(const QWidget &reference, int twips);

/**
 * The rectangle of a control placed at left, top with width and height, all in twips.
 * @code
 * cboModDir->setGeometry(TwipsRect(*panel, 120, 120, 1455, 315));
 * @endcode
 */
QRect TwipsRect(const QWidget &reference, int left, int top, int width, int height);

} // namespace KorvaleAddin
