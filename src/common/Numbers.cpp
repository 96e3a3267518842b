/*
 * Converts text to numbers and numbers back to text, with one grammar behind all the text readers.
 * numberLength finds how far a number reaches; LeadingValue accepts whatever follows it, while
 * IsNumeric wants it to fill the trimmed text. ToNumber puts the strict test before the lenient
 * read, and the integer conversions then round and check the range through ToWhole. Text that is
 * not numeric, and values too large, end in errors from StandardErrors.
 */
#include "Numbers.h"

#include "StandardErrors.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

namespace KorvaleAddin::Numbers {

namespace {

bool isDigit(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would also accept the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

// Length of the number that starts at text[from] (sign, digits, fraction, exponent), 0 if none.
qsizetype numberLength(QStringView text, qsizetype from)
{
    qsizetype i = from;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < n && isDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        for (; i < n && isDigit(text[i]); ++i)
            ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers while
    // "-" and "." are not.
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        // j looks ahead while i stays at the end of the mantissa, so "12e+" still yields length 2.
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - from;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

double parse(QStringView number)
{
    QString normal = number.toString();
    // QLocale knows only e as the exponent letter: "1d3" becomes "1e3" and reads as 1000.
    normal.replace(u'd', u'e').replace(u'D', u'e');
    bool ok = false;
    const double value = QLocale::c().toDouble(normal, &ok);
    // An overflow such as "1e999" is reported as a failed conversion with an infinite result.
    if (!ok && std::isinf(value))
        throw StandardErrors::Overflow();
    return value; // an underflow reads as 0
}

template <typename Int> Int roundToInt(double value)
{
    if (const std::optional<Int> whole = ToWhole<Int>(value))
        return *whole;
    throw StandardErrors::Overflow();
}

} // namespace

double LeadingValue(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const qsizetype length = numberLength(text, start);
    // For " -2.5e1x", start is 1 and length 6, which gives -25.
    return length == 0 ? 0.0 : parse(QStringView(text).mid(start, length));
}

bool IsNumeric(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    // "1 2" fails here: the number has length 1, the trimmed text 3.
    return start < end && numberLength(text, start) == end - start;
}

double ToNumber(const QString &text)
{
    if (!IsNumeric(text))
        throw StandardErrors::TypeMismatch();
    return LeadingValue(text);
}

std::optional<WholeNumberRange> WholeNumberRangeOf(QMetaType type)
{
    // Types of equal width, such as int and long on some platforms, are still distinct meta types,
    // so each needs its entry.
    static const std::pair<QMetaType, WholeNumberRange> ranges[] = {
        {QMetaType::fromType<uchar>(), WholeNumberRangeOf<uchar>()},
        {QMetaType::fromType<short>(), WholeNumberRangeOf<short>()},
        {QMetaType::fromType<ushort>(), WholeNumberRangeOf<ushort>()},
        {QMetaType::fromType<int>(), WholeNumberRangeOf<int>()},
        {QMetaType::fromType<uint>(), WholeNumberRangeOf<uint>()},
        {QMetaType::fromType<long>(), WholeNumberRangeOf<long>()},
        {QMetaType::fromType<ulong>(), WholeNumberRangeOf<ulong>()},
        {QMetaType::fromType<qlonglong>(), WholeNumberRangeOf<qlonglong>()},
        {QMetaType::fromType<qulonglong>(), WholeNumberRangeOf<qulonglong>()},
    };
    for (const auto &[wholeType, range] : ranges) {
        if (wholeType == type)
            return range;
    }
    return std::nullopt;
}

std::optional<double> ToWhole(double value, const WholeNumberRange &range)
{
    const double whole = std::nearbyint(value); // the default mode rounds halves to even
    // Tested after rounding: for qint16, 32767.4 fits as 32767, but 32767.5 becomes 32768 and is
    // refused. The negated condition also catches NaN, whose comparisons are all false.
    if (!(whole >= range.lowest && whole < range.aboveHighest))
        return std::nullopt;
    return whole;
}

qint16 ToInt16(double value)
{
    return roundToInt<qint16>(value);
}
qint32 ToInt32(double value)
{
    return roundToInt<qint32>(value);
}
qint16 ToInt16(const QString &text)
{
    return ToInt16(ToNumber(text));
}
qint32 ToInt32(const QString &text)
{
    return ToInt32(ToNumber(text));
}

QString PlainDecimal(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString SignedForm(double value)
{
    return value < 0 ? QLatin1Char('-') + PlainDecimal(-value)
                     : QLatin1Char(' ') + PlainDecimal(value);
}

double KeptInRange(double number, double min, double max)
{
    // The order decides a crossed range: with min 10 and max 5, 7 gives 5, where testing min first
    // would give 10.
    if (number > max)
        return max;
    if (number < min)
        return min;
    return number;
}

int CheckedInRange(int value, int bound, int otherBound)
{
    if (value < std::min(bound, otherBound) || value > std::max(bound, otherBound))
        throw StandardErrors::InvalidPropertyValue();
    return value;
}

} // namespace KorvaleAddin::Numbers
