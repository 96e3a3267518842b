#pragma once

#include <QMetaType>
#include <QString>
#include <limits>
#include <optional>

// Number conversions between texts and values, as the controls and the launch
// texts need them. One home for all of them so that every caller agrees.
namespace KorvaleAddin::Numbers {

/// The value of the text's leading number, 0 when it has none ("12abc" → 12, "2.50" → 2.5).
double LeadingValue(const QString &text);
/// True when the whole text (blanks around it allowed) is one number.
bool IsNumeric(const QString &text);
/// The text's number; throws Error (TypeMismatch) when the text is not numeric.
double ToNumber(const QString &text);
/// The whole numbers that a type holds: from lowest up to, not including, aboveHighest. As
/// doubles, so that a number of any size compares with them.
struct WholeNumberRange
{
    double lowest;
    double aboveHighest;
};

/// The range of Int. For 64-bit types max() + 1 rounds to the power of two just above max(),
/// which is still the right exclusive bound.
template <typename Int> constexpr WholeNumberRange WholeNumberRangeOf()
{
    return {double(std::numeric_limits<Int>::lowest()),
            double(std::numeric_limits<Int>::max()) + 1.0};
}

/// The range of a whole-number type known only at run time, as a parameter's is; nothing for
/// a type that is no whole number.
std::optional<WholeNumberRange> WholeNumberRangeOf(QMetaType type);

/// value rounded to a whole number, halves to the even neighbour; nothing when range does not
/// hold it (nor for NaN).
std::optional<double> ToWhole(double value, const WholeNumberRange &range);
template <typename Int> std::optional<Int> ToWhole(double value)
{
    const std::optional<double> whole = ToWhole(value, WholeNumberRangeOf<Int>());
    return whole ? std::optional<Int>(static_cast<Int>(*whole)) : std::nullopt;
}

/// ToWhole, with Error (Overflow) out of range.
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

/**
 * The number that a box of min to max keeps: max when number is above max, else min when it
 * is below min, else number. With a crossed range (max below min) every number above max
 * becomes max and every other one min.
 */
double KeptInRange(double number, double min, double max);

/// value, when it lies from one bound to the other (in either order, as a crossed range has
/// them); else throws Error (InvalidPropertyValue), as a control refuses a value it cannot take.
int CheckedInRange(int value, int bound, int otherBound);

} // namespace KorvaleAddin::Numbers
