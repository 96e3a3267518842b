/*
 * Runs the text routines on tables of inputs and expected results, with separate tests for inputs
 * that must raise an Error. The tables hold UTF-8 literals that become QString at the call.
 * TakeToken is the one routine here that changes its argument, so its tests check both the token
 * returned and the text left over. GetKeyValue is only compared by its result, with a default that
 * marks a key it could not find or read.
 */
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/Error.h>

#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Common_Procudures;

// An empty find is contained even in an empty text, while "?" needs one character to stand for and
// so fails there. Case counts: "b" is not found in "ABC".
TEST(ContainsText, FindsTheTextOrItsWildcards)
{
    const struct
    {
        const char *text;
        const char *find;
        bool contains;
    } cases[] = {
        {"Bot1\tpl_blade.def", "\t", true},
        {"ABC", "b", false},
        {"abc", "b", true},
        {"a1b", "#", true},
        {"", "?", false},
        {"", "", true},
        {"abc", "", true},
        {"a c", " ", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContainsText(QString::fromUtf8(c.text), QString::fromUtf8(c.find)), c.contains)
            << c.text << " / " << c.find;
}

TEST(ContainsText, UnclosedListInFindIsAnError)
{
    try {
        ContainsText(QStringLiteral("a[b"), QStringLiteral("["));
        // A call that returned normally would skip the catch block and its check, so this line is
        // what makes a missing error fail the test.
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::InvalidPatternString);
    }
}

TEST(DropText, DropsCountCharactersFromOneEnd)
{
    // Counts outside the text are not errors: dropping 3 from "ab" leaves nothing, and -1 leaves
    // "ab" whole.
    const struct
    {
        const char *text;
        qint16 count;
        // What remains after DropRight, so "abcdef" with 2 gives "abcd" here and "cdef" in the
        // next column.
        const char *right;
        const char *left;
    } cases[] = {
        {"abcdef", 2, "abcd", "cdef"},
        {"abcdef", 0, "abcdef", "abcdef"},
        {"ab", 2, "", ""},
        {"ab", 3, "", ""},
        {"ab", -1, "ab", "ab"},
        {"", 0, "", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(DropRight(text, c.count), QString::fromUtf8(c.right)) << c.text << c.count;
        EXPECT_EQ(DropLeft(text, c.count), QString::fromUtf8(c.left)) << c.text << c.count;
    }
}

TEST(TakeToken, CutsTokensOffTheFront)
{
    // One text runs through the whole test: each call cuts its front, so the next call depends on
    // what the last one left. A token keeps its delimiter, except for the last, which has none.
    QString text = QStringLiteral("red,green,blue");
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(TakeToken(text, comma), QStringLiteral("red,"));
    EXPECT_EQ(text, QStringLiteral("green,blue"));
    EXPECT_EQ(TakeToken(text, comma), QStringLiteral("green,"));
    EXPECT_EQ(text, QStringLiteral("blue"));
    EXPECT_EQ(TakeToken(text, comma), QStringLiteral("blue"));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(TakeToken(text, comma), QString());
    EXPECT_EQ(text, QString());
}

TEST(TakeToken, TokenEndsWithTheDelimitersFirstCharacter)
{
    const struct
    {
        const char *text;
        const char *delimiter;
        const char *token;
        const char *rest;
    } cases[] = {
        {",abc", ",", ",", "abc"},
        // The containment test finds the small x; the search ignores case and stops earlier.
        {"aXbx", "x", "aX", "bx"},
        {"key=>value", "=>", "key=", ">value"},
        // "?" is a wildcard for the test but no literal "?" is there: nothing is cut.
        {"abc", "?", "abc", "abc"},
    };
    for (const auto &c : cases) {
        // Made anew for each case because TakeToken changes it in place.
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TakeToken(text, QString::fromUtf8(c.delimiter)), QString::fromUtf8(c.token))
            << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(TakeToken, WorksBeyondSixteenBitPositions)
{
    // The comma stands at position 40000, past 32767, the largest signed 16-bit number.
    const QString head(40000, u'x');
    QString text = head + QStringLiteral(",tail");
    EXPECT_EQ(TakeToken(text, QStringLiteral(",")), head + u',');
    EXPECT_EQ(text, QStringLiteral("tail"));
}

TEST(TakeToken, MalformedDelimiterIsAnErrorAndKeepsTheText)
{
    QString text = QStringLiteral("a[b");
    EXPECT_THROW(TakeToken(text, QStringLiteral("[")), Error);
    // The error has to come before anything is cut off.
    EXPECT_EQ(text, QStringLiteral("a[b"));
}

TEST(GetKeyValue, ReadsQuotedOrBlankEndedValues)
{
    const char *const line = "name \"Big Bot\" skill 3";
    const struct
    {
        const char *key;
        const char *line;
        // 0 tells upper and lower case apart, so "SKILL" misses "skill"; 1 finds it; 2 gives the
        // default.
        qint32 mode;
        const char *quote;
        const char *value;
    } cases[] = {
        {"name", line, 1, "\"", "Big Bot"},
        {"skill", line, 1, "\"", "3"},
        {"SKILL", line, 1, "\"", "3"},
        {"SKILL", line, 0, "\"", "none"},
        {"color", line, 1, "\"", "none"},
        {"ill", line, 0, "\"", "3"},                  // found inside a longer word
        {"skill", "name skill", 0, "\"", ""},         // a key that ends the line
        {"name", "name    Bot  x", 0, "\"", "Bot"},   // only blanks between key and value
        {"name", "name\tBot x", 0, "\"", "\tBot"},    // tabs are not trimmed
        {"name", "name \"Big Bot", 1, "\"", "\"Big"}, // no closing quote
        {"name", "name 'Big Bot' x", 0, "'", "Big Bot"},
        {"skill", line, 2, "\"", "none"}, // no such compare mode
        {"name", line, 0, "[", "none"},   // a quote that is no pattern
    };
    // Passing "none" as the default keeps a missing key apart from a key with an empty value,
    // which gives "".
    for (const auto &c : cases)
        EXPECT_EQ(GetKeyValue(QString::fromUtf8(c.key), QString::fromUtf8(c.line), c.mode,
                              QStringLiteral("none"), QString::fromUtf8(c.quote)),
                  QString::fromUtf8(c.value))
            << c.key << " in " << c.line << " mode " << c.mode;
}

TEST(GetKeyValue, QuoteDefaultsToTheDoubleQuote)
{
    // The value holds a blank, so reading it as unquoted would stop after "Big" and fail.
    EXPECT_EQ(GetKeyValue(QStringLiteral("name"), QStringLiteral("name \"Big Bot\""), 0,
                          QStringLiteral("none")),
              QStringLiteral("Big Bot"));
}
