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
    for (const auto &c : cases)
        EXPECT_EQ(Normalised(QString::fromLatin1(c.text)), QString::fromLatin1(c.normalised))
            << c.text;
}

TEST(NumberTextTest, NormalisedHasNothingForANumberBeyondADouble)
{
    EXPECT_EQ(Normalised(QStringLiteral("1e999")), std::nullopt);
    EXPECT_EQ(Normalised(QStringLiteral("-1e999x")), std::nullopt);
}

TEST(NumberTextTest, KeptInRangeTakesMaxFirstThenMin)
{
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

} // namespace
} // namespace KorvaleAddin::NumberText
