// WildcardMatch against a plain dynamic-programming matcher, for patterns without lists,
// and against texts that the pattern spells out literally.
#include "FuzzInput.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <vector>

using KorvaleAddin::Common_Procudures::WildcardMatch;
using namespace KorvaleFuzz;

namespace {

bool IsDigit(QChar c)
{
    return u'0' <= c && c <= u'9';
}

/// Whole-text match for a pattern of "*", "?", "#" and literal characters, by the table of
/// which pattern prefix matches which text prefix.
bool ReferenceMatch(const QString &text, const QString &pattern)
{
    const qsizetype m = pattern.size();
    std::vector<bool> row(m + 1, false);
    row[0] = true;
    for (qsizetype j = 0; j < m && pattern[j] == u'*'; ++j)
        row[j + 1] = true;
    for (const QChar c : text) {
        std::vector<bool> next(m + 1, false);
        for (qsizetype j = 0; j < m; ++j) {
            const QChar p = pattern[j];
            if (p == u'*')
                next[j + 1] = next[j] || row[j + 1];
            else
                next[j + 1] = row[j] && (p == u'?' || (p == u'#' ? IsDigit(c) : p == c));
        }
        row = std::move(next);
    }
    return row[m];
}

/// A pattern that matches exactly text: every wildcard character goes into a one-entry list.
QString Literal(const QString &text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString pattern = TakeText(input, 64);
    const QString text = TakeText(input);

    bool matches = false;
    if (!Completes({KorvaleAddin::ErrorNumber::InvalidPatternString},
                   [&] { matches = WildcardMatch(text, pattern); })) {
        FUZZ_CHECK(pattern.contains(u'['));
        return 0;
    }
    if (IsPlainText(pattern))
        FUZZ_CHECK(matches == (text == pattern));
    if (!pattern.contains(u'['))
        FUZZ_CHECK(matches == ReferenceMatch(text, pattern));
    FUZZ_CHECK(WildcardMatch(text, Literal(text)));
    FUZZ_CHECK(WildcardMatch(text, QStringLiteral("*")));
    // A star in front lets any prefix go before what matched.
    if (matches)
        FUZZ_CHECK(WildcardMatch(QStringLiteral("x") + text, QLatin1Char('*') + pattern));
    return 0;
}
