#pragma once

#include <QString>

// Number conversions between texts and values, as the controls and the launch
// texts need them. One home for all of them so that every caller agrees.
namespace KorvaleAddin::Numbers {

/// The value of the text's leading number, 0 when it has none ("12abc" → 12, "2.50" → 2.5).
double LeadingValue(const QString &text);
/// True when the whole text (blanks around it allowed) is one number.
bool IsNumeric(const QString &text);
/// The text's number; throws Error (TypeMismatch) when the text is not numeric.
double ToNumber(const QString &text);
/// Rounds to a whole number, halves to the even neighbour; Error (Overflow) out of range.
qint16 ToInt16(double value);
qint32 ToInt32(double value);
/// ToNumber, then the rounding above.
qint16 ToInt16(const QString &text);
qint32 ToInt32(const QString &text);
/// Shortest plain decimal: no exponent, no sign blank ("2.5", "-1", "0").
QString PlainDecimal(double value);
/// A blank in place of the sign for zero and positive numbers, then the plain decimal (" 5").
/// The bare form of a number is PlainDecimal.
QString SignedForm(double value);

} // namespace KorvaleAddin::Numbers
