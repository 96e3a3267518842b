/*
 * Holds WildcardMatch to a table of texts and patterns, then to a long text and to malformed
 * patterns. A match must cover the whole text, with regard to case. Malformed patterns must raise
 * an Error rather than count as a mismatch.
 */
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/Error.h>

#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Common_Procudures;

TEST(WildcardMatch, MatchesTheWholeTextElementByElement)
{
    // In a list, a "-" at either end stands for itself, and so do "*", "?", "#" and "[". "[]"
    // matches neither "a" nor the empty text, while "[!]" takes one character, whatever it is.
    const struct
    {
        const char *text;
        const char *pattern;
        bool matches;
    } cases[] = {
        {"pl_jc.def", "pl_*.def", true},
        {"pl_jc.defx", "pl_*.def", false},
        {"", "", true},
        {"a", "", false},
        {"", "*", true},
        {"", "**", true},
        {"", "?", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc", "ab", false},
        {"ABC", "abc", false},
        {"a1b", "*#*", true},
        {"ab", "*#*", false},
        {"\u0663", "#", false}, // a digit, but not one of "0" to "9"
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"d", "[!abc]", true},
        {"a", "[!abc]", false},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},
        {"y", "[a-cx-z]", true},
        {"m", "[a-cx-z]", false},
        {"5", "[!0-9]", false},
        {"-", "[-a]", true},
        {"-", "[a-]", true},
        {"b", "[a-]", false},
        {"*", "[*]", true},
        {"x", "[*]", false},
        {"?", "[?]", true},
        {"#", "[#]", true},
        {"[", "[[]", true},
        {"a", "[]", false},
        {"", "[]", false},
        {"a", "[!]", true},
        {"", "[!]", false},
        {"a]", "a]", true},
        {"abcabd", "*abd", true},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "*sip*", true},
        {"ab", "*b*b", false},
        {"xaXbX", "*X*X", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " / " << c.pattern;
}

TEST(WildcardMatch, ManyStarsOnALongTextAnswerAtOnce)
{
    // There is no "b" to find, so a matcher that tried every way of sharing the letters among the
    // stars would not finish in useful time. No time is measured; such a matcher would hang here.
    const QString letters(10000, u'a');
    const QString pattern = QStringLiteral("*a*a*a*a*a*a*a*a*b");
    EXPECT_FALSE(WildcardMatch(letters, pattern));
    EXPECT_TRUE(WildcardMatch(letters + u'b', pattern));
}

TEST(WildcardMatch, MalformedPatternIsAnErrorWhateverTheText)
{
    // Texts that a matcher reading the pattern lazily would reject before reaching the fault.
    const char *const patterns[] = {"[", "[a", "[!", "[a-", "abc[", "x*[", "[z-a]", "*[b-a]*"};
    // A range that runs backwards, such as "[z-a]", is as malformed as an unclosed list.
    for (const char *pattern : patterns) {
        for (const char *text : {"", "y", "abc"}) {
            try {
                WildcardMatch(QString::fromUtf8(text), QString::fromUtf8(pattern));
                // ADD_FAILURE lets the loops go on to the remaining pairs, where FAIL would leave
                // the test.
                ADD_FAILURE() << "no error for " << pattern << " on " << text;
            } catch (const Error &e) {
                EXPECT_EQ(e.number(), ErrorNumber::InvalidPatternString) << pattern;
            }
        }
    }
}
