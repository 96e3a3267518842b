/*
 * Tests ReplaceText, which goes on replacing until the text holds no further occurrence, including
 * those that a replacement creates. Fixed cases show the results and the inputs it leaves alone.
 * Random short texts are compared with a plain search that restarts after each replacement, and a
 * long roster goes beyond 16-bit positions. The last tests cover endless growth and a malformed
 * find text, which are errors.
 */
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/TextFunctions.h>

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using KorvaleAddin::TextFunctions::ReplaceText;

TEST(ReplaceText, ReplacesEveryOccurrenceIncludingThoseItCreates)
{
    // "aabb" without its "ab" becomes "ab", which is found again and leaves nothing. With "ba"
    // turned into "ab", "bbaa" passes through "baba", "abba" and "abab" to "aabb". Case is ignored
    // when searching, so "L" finds both letters in "Hello".
    const struct
    {
        const char *text;
        const char *find;
        const char *replacement;
        const char *result;
    } cases[] = {
        {"x y  z", " ", "\t", "x\ty\t\tz"},
        {"x\ty\t\tz", "\t\t", "\t", "x\ty\tz"},
        {"x\t\t\t\t\ty", "\t\t", "\t", "x\ty"},
        {"Big Bot 2", " ", "", "BigBot2"},
        {"Hello", "L", "x", "Hexxo"},
        {"aabb", "ab", "", ""},
        {"xAaBby", "ab", "", "xy"},
        {"abab", "ab", "c", "cc"},
        {"bbaa", "ba", "ab", "aabb"},
        // Left unchanged: no occurrence, empty find, a change of case only, a replacement
        // that holds the find, and "?" read as a wildcard by the checks.
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"AAA", "A", "a", "AAA"},
        {"a", "a", "aa", "a"},
        {"a?b", "?", "x", "a?b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceText(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                              QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.result))
            << c.text << " / " << c.find << " / " << c.replacement;
}

namespace {

// The documented procedure, literally: after each replacement search again from the start.
QString ReplaceRestartingEachTime(QString text, const QString &find, const QString &replacement)
{
    // This loop has no limit of its own, so it may only be given pairs that are sure to come to an
    // end.
    for (qsizetype at; (at = text.indexOf(find, 0, Qt::CaseInsensitive)) >= 0;)
        text.replace(at, find.size(), replacement);
    return text;
}

} // namespace

TEST(ReplaceText, AgreesWithSearchingAgainFromTheStart)
{
    // Each pair ends: the replacement is shorter than the find, uses up a blank, or moves a "b" in
    // front of an "a".
    const struct
    {
        const char *find;
        const char *replacement;
    } pairs[] = {{" ", "\t"}, {"\t\t", "\t"}, {" ", ""},    {"ab", ""},
                 {"ab", "b"}, {"aB", "ba"},   {"aba", "b"}, {"a\t", "\t"}};
    // So few different characters make matches, and matches created by a replacement, frequent in
    // short texts.
    const QString alphabet = QStringLiteral("abAB \t");
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(1234);
    for (const auto &pair : pairs) {
        const QString find = QString::fromUtf8(pair.find);
        const QString replacement = QString::fromUtf8(pair.replacement);
        for (int round = 0; round < 300; ++round) {
            QString text;
            // The upper bound is exclusive, so lengths run from 0 to 12 and the empty text is
            // covered.
            for (int length = random.bounded(13); length > 0; --length)
                text += alphabet[random.bounded(alphabet.size())];
            EXPECT_EQ(ReplaceText(text, find, replacement),
                      ReplaceRestartingEachTime(text, find, replacement))
                << text.toStdString() << " / " << pair.find << " / " << pair.replacement;
        }
    }
}

TEST(ReplaceText, RewritesRostersBeyondSixteenBitPositions)
{
    // Blanks and tabs, alone, doubled and mixed, so that turning blanks into tabs leaves runs of
    // one to three tabs to be merged.
    const QStringList separators = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\t"),
                                    QStringLiteral(" \t "), QStringLiteral("\t\t\t")};
    QString roster;
    QString tabSeparated;
    QString withoutBlanks;
    for (int i = 0; roster.size() < 50000; ++i) {
        const QString separator = separators[i % separators.size()];
        roster += QStringLiteral("Big Bot%1").arg(i) + separator;
        tabSeparated += QStringLiteral("Big\tBot%1\t").arg(i);
        // Only blanks go, and tabs stay: the separator of blank, tab, blank leaves a single tab.
        withoutBlanks += QStringLiteral("BigBot%1").arg(i) + QString(separator).remove(u' ');
    }
    const QString tab = QStringLiteral("\t");
    const QString tabbed = ReplaceText(roster, QStringLiteral(" "), tab);
    EXPECT_FALSE(tabbed.contains(u' '));
    // The second pass needs the first: runs that mixed blanks and tabs consist of tabs alone by
    // now, and each shrinks to one.
    EXPECT_EQ(ReplaceText(tabbed, QStringLiteral("\t\t"), tab), tabSeparated);
    EXPECT_EQ(ReplaceText(roster, QStringLiteral(" "), QString()), withoutBlanks);
}

TEST(ReplaceText, EndlessGrowthIsAnOverflow)
{
    // Every "ba" -> "aabb" leaves a new "ba" behind it.
    try {
        // "bba" becomes "baabb" and then "aabbabb", with another "ba" each time. The replacement
        // "aabb" does not itself hold "ba", so the rule that leaves such texts unchanged does not
        // apply.
        ReplaceText(QStringLiteral("bba"), QStringLiteral("ba"), QStringLiteral("aabb"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

TEST(ReplaceText, MalformedFindIsAnError)
{
    try {
        // The text does hold a "[", so the error is not about a missing occurrence: the find is
        // read as a pattern, and there a bracket opens a list that is never closed.
        ReplaceText(QStringLiteral("a[b"), QStringLiteral("["), QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::InvalidPatternString);
    }
}
