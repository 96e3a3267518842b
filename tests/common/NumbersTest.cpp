#include "common/Numbers.h"

#include <KorvaleAddin/Error.h>

#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Numbers;

TEST(Numbers, LeadingValueReadsTheLeadingNumber)
{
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

TEST(Numbers, DecimalForms)
{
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
