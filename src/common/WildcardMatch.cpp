#include "StandardErrors.h"
#include <KorvaleAddin/Common_Procudures.h>

namespace KorvaleAddin::Common_Procudures {

namespace {

/// How one pattern element met one text character.
struct ElementMatch
{
    qsizetype end; ///< Pattern index just past the element.
    bool matches;  ///< Whether the element takes the character.
};

[[noreturn]] void ThrowInvalidPattern()
{
    throw StandardErrors::InvalidPatternString();
}

/// Reads the list that opens with the "[" at pattern[open]. "-" first or last in the list
/// stands for itself; "]" always closes it, so "[]" takes nothing and "[!]" anything.
ElementMatch MatchList(QStringView pattern, qsizetype open, QChar c)
{
    qsizetype i = open + 1;
    const bool negated = i < pattern.size() && pattern[i] == u'!';
    if (negated)
        ++i;
    bool listed = false;
    while (i < pattern.size() && pattern[i] != u']') {
        const QChar low = pattern[i];
        QChar high = low;
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            high = pattern[i + 2];
            if (high < low)
                ThrowInvalidPattern();
            i += 3;
        } else {
            ++i;
        }
        listed = listed || (low <= c && c <= high);
    }
    if (i == pattern.size())
        ThrowInvalidPattern();
    return {i + 1, listed != negated};
}

/// Matches the element at pattern[at], which is not "*", against one text character.
ElementMatch MatchElement(QStringView pattern, qsizetype at, QChar c)
{
    switch (pattern[at].unicode()) {
    case u'?':
        return {at + 1, true};
    case u'#':
        return {at + 1, u'0' <= c && c <= u'9'};
    case u'[':
        return MatchList(pattern, at, c);
    default:
        return {at + 1, pattern[at] == c};
    }
}

/// Throws for a malformed pattern whatever text it would meet.
void ValidatePattern(QStringView pattern)
{
    for (qsizetype at = 0; at < pattern.size();)
        at = pattern[at] == u'[' ? MatchList(pattern, at, QChar()).end : at + 1;
}

} // namespace

bool WildcardMatch(const QString &text, const QString &pattern)
{
    const QStringView elements(pattern);
    ValidatePattern(elements);

    // Every element but "*" takes exactly one character, so after a mismatch it is enough to
    // let the last star take one character more and go on from there: what earlier stars took
    // never has to be given back. That bounds the work by text length times pattern length.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype afterStar = -1; // pattern index just past the last star seen
    qsizetype starTaken = 0;  // text index where that star's run ends
    while (t < text.size()) {
        if (p < elements.size() && elements[p] == u'*') {
            afterStar = ++p;
            starTaken = t;
            continue;
        }
        if (p < elements.size()) {
            const ElementMatch element = MatchElement(elements, p, text[t]);
            if (element.matches) {
                p = element.end;
                ++t;
                continue;
            }
        }
        if (afterStar < 0)
            return false;
        p = afterStar;
        t = ++starTaken;
    }
    while (p < elements.size() && elements[p] == u'*')
        ++p;
    return p == elements.size();
}

} // namespace KorvaleAddin::Common_Procudures
