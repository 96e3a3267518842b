/*
 * Cuts strings into parts: characters off either end, tokens off the front, and the value that
 * follows a key in a line. Containment tests go through WildcardMatch, so wildcards in the
 * searched text are live there, while positions come from literal searches.
 */
#include "PendingEvents.h"

#include "TrimBlanks.h"

#include "StandardErrors.h"
#include <KorvaleAddin/Common_Procudures.h>

#include <algorithm>
#include <utility>

namespace KorvaleAddin::Common_Procudures {

namespace {

constexpr QChar kBlank = u' ';

/// The first occurrence of find in text from index from, letters compared after lower-casing
/// each character; -1 when there is none.
qsizetype IndexOfIgnoringCase(QStringView text, QStringView find, qsizetype from)
{
    // The bound keeps text[at + matched] inside text; a find longer than the rest ends the loop at
    // once.
    for (qsizetype at = from; at + find.size() <= text.size(); ++at) {
        qsizetype matched = 0;
        while (matched < find.size() && text[at + matched].toLower() == find[matched].toLower())
            ++matched;
        if (matched == find.size())
            return at;
    }
    return -1;
}

/// IndexOfIgnoringCase under a compare mode: 0 compares exactly, 1 without regard to case.
qsizetype IndexOf(QStringView text, QStringView find, qsizetype from, qint32 mode)
{
    switch (mode) {
    case 0:
        return text.indexOf(find, from);
    case 1:
        return IndexOfIgnoringCase(text, find, from);
    default:
        throw StandardErrors::InvalidProcedureCall();
    }
}

} // namespace

bool ContainsText(const QString &text, const QString &find)
{
    return WildcardMatch(text, QLatin1Char('*') + find + QLatin1Char('*'));
}

QString DropRight(const QString &text, qint16 count)
{
    const qsizetype dropped = std::max<qsizetype>(count, 0); // a negative count drops nothing
    // The size test comes first because first() needs a length from 0 to the text's size.
    return dropped > text.size() ? QString() : text.first(text.size() - dropped);
}

QString DropLeft(const QString &text, qint16 count)
{
    const qsizetype dropped = std::max<qsizetype>(count, 0);
    return dropped > text.size() ? QString() : text.last(text.size() - dropped);
}

QString TakeToken(QString &text, const QString &delimiter)
{
    if (!ContainsText(text, delimiter))
        return std::exchange(text, QString());
    // Wildcards in the delimiter can make the test above succeed without a literal occurrence.
    const qsizetype at = IndexOfIgnoringCase(text, delimiter, 0);
    if (at < 0)
        return text;
    // The token keeps the character at the match: "a,b" with "," returns "a," and leaves "b".
    QString token = text.left(at + 1);
    text.remove(0, token.size());
    // text is already shortened here, before any event handler runs.
    ProcessPendingEvents();
    return token;
}

QString GetKeyValue(const QString &key, const QString &line, qint32 mode,
                    const QString &defaultValue, const QString &quote)
{
    try {
        const qsizetype keyAt = IndexOf(line, key, 0, mode);
        if (keyAt < 0)
            return defaultValue;
        // value below is a view into rest, so rest has to outlive it.
        const QString rest = TrimBlanks(QStringView(line).sliced(keyAt + key.size())).toString();
        // The search starts at 1 to pass the opening quote. For rest "Big Bob" x with its quotes,
        // the closing one is at 8, and sliced(1, 7) gives Big Bob. An unclosed quote leaves -1, so
        // the value ends at the first blank.
        const qsizetype closingQuote =
            WildcardMatch(rest, quote + QLatin1Char('*')) ? IndexOf(rest, quote, 1, mode) : -1;
        QStringView value = rest;
        if (closingQuote >= 0)
            value = value.sliced(1, closingQuote - 1);
        else if (const qsizetype blank = rest.indexOf(kBlank); blank >= 0)
            value = value.first(blank + 1);
        return TrimBlanks(value).toString();
    } catch (const Error &) {
        // A mode other than 0 or 1, or a quote that makes a malformed pattern, ends here too.
        return defaultValue;
    }
}

} // namespace KorvaleAddin::Common_Procudures
