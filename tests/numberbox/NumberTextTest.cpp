/*
 * Checks the text that Normalised returns for typed numbers, and that it returns nothing once the
 * value is too large for a double.
 */
#include "numberbox/NumberText.h"

#include <gtest/gtest.h>

namespace KorvaleAddin::NumberText {
namespace {

TEST(NumberTextTest, NormalisedKeepsTheLeadingNumberInShortestPlainDecimal)
{
    const struct
    {
        const char *text;
        const char *normalised;
    } cases[] = {
        {"007", "7"},    {"12abc", "12"},    {"abc", "0"},    {"", "0"},
        {"2.50", "2.5"}, {".5", "0.5"},      {"-0", "0"},     {"-", "0"},
        {"-12", "-12"},  {"+5", "5"},        {" 42 ", "42"},  {"1,5", "1"},
        {"1e3", "1000"}, {"2.5e-1", "0.25"}, {"1e-400", "0"}, {"1e20", "100000000000000000000"},
        {"0.1", "0.1"},
    };
    // A value too small for a double is not refused: "1e-400" comes out as "0".
    for (const auto &c : cases)
        EXPECT_EQ(Normalised(QString::fromLatin1(c.text)), QString::fromLatin1(c.normalised))
            << c.text;
}

TEST(NumberTextTest, NormalisedHasNothingForANumberBeyondADouble)
{
    EXPECT_EQ(Normalised(QStringLiteral("1e999")), std::nullopt);
    // The trailing "x" is cut first; the leading number, -1e999, still overflows.
    EXPECT_EQ(Normalised(QStringLiteral("-1e999x")), std::nullopt);
}

} // namespace
} // namespace KorvaleAddin::NumberText
