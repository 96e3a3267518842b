#include "PendingEvents.h"

#include "StandardErrors.h"
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/TextFunctions.h>

#include <algorithm>

namespace KorvaleAddin::TextFunctions {

namespace {

/// Some find and replacement pairs keep creating new occurrences, so the text would grow
/// without end. Replacements that never feed each other leave at most the text's length times
/// the replacement's length; beyond that and this floor the call gives up with Overflow.
constexpr qsizetype kMinGrowthLimit = qsizetype(1) << 20;

/// Lower-cases character by character, so that positions keep their meaning.
QString LowerCase(QString text)
{
    for (QChar &c : text)
        c = c.toLower();
    return text;
}

/// Whether text ends with lowerFind, text's characters compared after lower-casing.
bool EndsWithIgnoringCase(QStringView text, QStringView lowerFind)
{
    if (text.size() < lowerFind.size())
        return false;
    const QStringView tail = text.last(lowerFind.size());
    for (qsizetype i = lowerFind.size() - 1; i >= 0; --i) {
        if (tail[i].toLower() != lowerFind[i])
            return false;
    }
    return true;
}

} // namespace

QString ReplaceText(QString text, const QString &find, const QString &replacement)
{
    using Common_Procudures::ContainsText;
    const QString lowerFind = LowerCase(find);
    const QString lowerReplacement = LowerCase(replacement);
    // These also return an empty find, which the "*" & "" & "*" pattern matches in every
    // replacement.
    if (!ContainsText(LowerCase(text), lowerFind) || lowerFind == lowerReplacement ||
        ContainsText(lowerReplacement, lowerFind))
        return text;

    // Searching again from the start after each replacement, done in one pass: the output
    // never holds an occurrence, so the first occurrence in output + pending input is the first
    // one the output ends with as characters move over one by one. A replacement goes back in
    // front of the pending input, where it can join the output's tail into a new occurrence.
    const qsizetype growthLimit =
        std::max(text.size() * std::max<qsizetype>(replacement.size(), 1), kMinGrowthLimit);
    QString reversedReplacement = replacement;
    std::reverse(reversedReplacement.begin(), reversedReplacement.end());
    QString output;
    output.reserve(text.size());
    QString pushedBack; // replacement characters still to move, the next one last
    qsizetype next = 0; // the next character of text still to move
    while (!pushedBack.isEmpty() || next < text.size()) {
        if (pushedBack.isEmpty()) {
            output.append(text[next++]);
        } else {
            output.append(pushedBack.back());
            pushedBack.chop(1);
        }
        if (!EndsWithIgnoringCase(output, lowerFind))
            continue;
        output.chop(find.size());
        pushedBack.append(reversedReplacement);
        if (output.size() + pushedBack.size() + (text.size() - next) > growthLimit)
            throw StandardErrors::Overflow();
        ProcessPendingEvents();
    }
    return output;
}

} // namespace KorvaleAddin::TextFunctions
