/*
 * Tests the number helpers: reading numbers from text, rounding them into whole-number types,
 * holding them within bounds and writing them as decimals. Most tests run a table of cases whose
 * values sit right at a limit, because rounding comes before the range check and decides which
 * side a value falls on. Failures are told apart by the number of the Error thrown, except in
 * ToWhole, which answers with an empty optional.
 */
#include "common/Numbers.h"

#include <KorvaleAddin/Error.h>

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Numbers;

TEST(Numbers, LeadingValueReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, and without a number
    // the result is 0. An exponent needs digits, so "1e" gives 1; "D" works like "e", so "1D2"
    // gives 100. "1e-999" is too small for a double and becomes 0.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"12abc", 12}, {"abc", 0},     {"2.50", 2.5}, {"", 0},    {"  -7 x", -7},
        {"007", 7},    {".5", 0.5},    {"1e3", 1000}, {"1e", 1},  {"+4", 4},
        {"-", 0},      {"4.5.6", 4.5}, {"1e-999", 0}, {"\t3", 3}, {"1D2", 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LeadingValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, LeadingValueOverflowIsAnError)
{
    try {
        LeadingValue(QStringLiteral("1e999"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

TEST(Numbers, IsNumericWantsOneWholeNumber)
{
    // Blanks around the number are allowed, blanks inside are not. This is stricter than
    // LeadingValue: "12abc" and "5e" start with a number but are refused here.
    const struct
    {
        const char *text;
        bool numeric;
    } cases[] = {
        {"5", true},  {" 5 ", true}, {"-1", true},   {"7.5", true},    {"1e3", true},
        {"", false},  {" ", false},  {"abc", false}, {"12abc", false}, {"1 2", false},
        {".", false}, {"-", false},  {"5e", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.numeric) << c.text;
}

TEST(Numbers, RoundingTakesHalvesToTheEvenNeighbour)
{
    // 1.5 and 2.5 both become 2, and 7.5 becomes 8. 32767.4 still fits, because it is rounded to
    // 32767 before the limit is checked.
    const struct
    {
        double value;
        qint16 rounded;
    } cases[] = {{1.5, 2}, {2.5, 2}, {-2.5, -2}, {0.5, 0}, {7.5, 8}, {-0.4, 0}, {32767.4, 32767}};
    for (const auto &c : cases)
        EXPECT_EQ(ToInt16(c.value), c.rounded) << c.value;
    EXPECT_EQ(ToInt32(QStringLiteral("2.5")), 2);
    EXPECT_EQ(ToInt32(QStringLiteral(" 40000 ")), 40000);
}

TEST(Numbers, ConversionErrors)
{
    // "32767.5" lies halfway between 32767 and 32768, goes to the even 32768 and overflows 16
    // bits. "3e9" is beyond 32 bits, and "1e999" is beyond a double. An empty text is a type
    // mismatch here, whereas LeadingValue reads it as 0.
    const struct
    {
        const char *text;
        int number;
        bool sixteenBit;
    } cases[] = {
        {"abc", ErrorNumber::TypeMismatch, true}, {"", ErrorNumber::TypeMismatch, false},
        {"32768", ErrorNumber::Overflow, true},   {"-32769", ErrorNumber::Overflow, true},
        {"32767.5", ErrorNumber::Overflow, true}, {"3e9", ErrorNumber::Overflow, false},
        {"1e999", ErrorNumber::Overflow, false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        try {
            c.sixteenBit ? ToInt16(text) : ToInt32(text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
        }
    }
}

// Each whole-number type takes the numbers that round into it, up to its very ends: the
// 64-bit ones too, whose upper ends a double cannot hold.
TEST(Numbers, WholeNumbersFitTheirType)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // For uchar, -0.5 rounds to the even 0 and fits, while -0.6 becomes -1 and does not; 255.5
    // becomes 256. 18446744073709549568 is the largest double below 2 to the 64th, so the next
    // double is already outside qulonglong. NaN and infinity have no whole number.
    const struct
    {
        QMetaType type;
        double value;
        std::optional<double> whole;
    } cases[] = {
        {QMetaType::fromType<uchar>(), 255.4, 255},
        {QMetaType::fromType<uchar>(), 255.5, std::nullopt},
        {QMetaType::fromType<uchar>(), -0.5, 0},
        {QMetaType::fromType<uchar>(), -0.6, std::nullopt},
        {QMetaType::fromType<short>(), -32768.5, -32768},
        {QMetaType::fromType<short>(), 32767.5, std::nullopt},
        {QMetaType::fromType<uint>(), 4294967295.0, 4294967295.0},
        {QMetaType::fromType<uint>(), 4294967295.5, std::nullopt},
        {QMetaType::fromType<qlonglong>(), -9223372036854775808.0, -9223372036854775808.0},
        {QMetaType::fromType<qlonglong>(), 9223372036854775808.0, std::nullopt},
        {QMetaType::fromType<qulonglong>(), 18446744073709549568.0, 18446744073709549568.0},
        {QMetaType::fromType<qulonglong>(), 18446744073709551616.0, std::nullopt},
        {QMetaType::fromType<int>(), nan, std::nullopt},
        {QMetaType::fromType<int>(), infinity, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<WholeNumberRange> range = WholeNumberRangeOf(c.type);
        // Fatal when empty, because the next line dereferences the range.
        ASSERT_TRUE(range) << c.type.name();
        EXPECT_EQ(ToWhole(c.value, *range), c.whole) << c.type.name() << " " << c.value;
    }
    // bool gets no range either, so it is not treated as a whole-number type.
    for (const QMetaType other : {QMetaType::fromType<double>(), QMetaType::fromType<QString>(),
                                  QMetaType::fromType<bool>()})
        EXPECT_FALSE(WholeNumberRangeOf(other)) << other.name();
    EXPECT_EQ(ToWhole<quint32>(-1), std::nullopt);
    EXPECT_EQ(ToWhole<qint16>(-32768), qint16(-32768));
}

TEST(Numbers, KeptInRangeTakesMaxFirstThenMin)
{
    // The upper bound is tested first. With the crossed bounds 100 and 0, 150 is above 0 and gives
    // 0, whereas 0 is not above 0 but is below 100 and gives 100. Testing the lower bound first
    // would turn -3 into 100 just the same, but 5 into 100 instead of 0.
    const struct
    {
        double number;
        qint16 min;
        qint16 max;
        double kept;
    } cases[] = {
        {300, 0, 255, 255},
        {-5, 0, 255, 0},
        {4, 0, 255, 4},
        {255, 0, 255, 255},
        {2.5, 0, 255, 2.5},
        {-0.4, 0, 255, 0},
        {255.4, 0, 255, 255},
        // Crossed, as a new box has it: above max gives max, everything else min.
        {5, 100, 0, 0},
        {150, 100, 0, 0},
        {0, 100, 0, 100},
        {-3, 100, 0, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeptInRange(c.number, c.min, c.max), c.kept)
            << c.number << " in " << c.min << ".." << c.max;
}

TEST(Numbers, CheckedInRangeTakesBothBoundsInEitherOrder)
{
    // Unlike KeptInRange, the order of the bounds does not matter: 5 is taken between 10 and 0.
    // Both ends belong to the range, and a value outside is refused with an error instead of being
    // moved to a bound.
    const struct
    {
        int value;
        int bound;
        int otherBound;
        bool taken;
    } cases[] = {
        {0, 0, 10, true}, {10, 0, 10, true}, {-1, 0, 10, false}, {11, 0, 10, false},
        {5, 10, 0, true}, {0, 10, 0, true},  {11, 10, 0, false}, {-1, 10, 0, false},
        {7, 7, 7, true},  {8, 7, 7, false},
    };
    for (const auto &c : cases) {
        try {
            EXPECT_EQ(CheckedInRange(c.value, c.bound, c.otherBound), c.value) << c.value;
            // Reached only when no error was thrown, so each case is checked on exactly one of the
            // two paths.
            EXPECT_TRUE(c.taken) << c.value;
        } catch (const Error &e) {
            EXPECT_FALSE(c.taken) << c.value;
            EXPECT_EQ(e.number(), ErrorNumber::InvalidPropertyValue) << c.value;
        }
    }
}

TEST(Numbers, DecimalForms)
{
    // The signed form puts a blank where a minus would stand. Negative zero loses its sign in both
    // forms, and 1e20 is written out in full without an exponent.
    const struct
    {
        double value;
        const char *plain;
        const char *signedForm;
    } cases[] = {
        {5, "5", " 5"},
        {-1, "-1", "-1"},
        {0, "0", " 0"},
        {-0.0, "0", " 0"},
        {2.5, "2.5", " 2.5"},
        {10, "10", " 10"},
        {1e20, "100000000000000000000", " 100000000000000000000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PlainDecimal(c.value), QString::fromUtf8(c.plain));
        EXPECT_EQ(SignedForm(c.value), QString::fromUtf8(c.signedForm));
    }
}
