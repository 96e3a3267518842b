// ContainsText, TakeToken, GetKeyValue, DropLeft and DropRight on arbitrary texts.
#include "FuzzInput.h"

#include <KorvaleAddin/Common_Procudures.h>

using namespace KorvaleAddin::Common_Procudures;
using namespace KorvaleFuzz;
namespace ErrorNumber = KorvaleAddin::ErrorNumber;

namespace {

void CheckContainsText(const QString &text, const QString &find)
{
    bool contains = false;
    if (!Completes({ErrorNumber::InvalidPatternString},
                   [&] { contains = ContainsText(text, find); }))
        return;
    // The plain search is an oracle only for a find without wildcards: "a*c" as a pattern is found
    // in "abc", but as literal text it is not.
    if (IsPlainText(find))
        FUZZ_CHECK(contains == text.contains(find));
}

void CheckTakeToken(const QString &text, const QString &delimiter)
{
    // TakeToken shortens its argument in place, so it works on a copy and text stays whole for the
    // comparisons below.
    QString rest = text;
    QString token;
    if (!Completes({ErrorNumber::InvalidPatternString},
                   [&] { token = TakeToken(rest, delimiter); }))
        return;
    if (!IsPlainText(delimiter))
        return;
    // The token is cut off the front: nothing is lost or added.
    FUZZ_CHECK(token + rest == text);
    if (!text.contains(delimiter)) {
        FUZZ_CHECK(rest.isEmpty());
        return;
    }
    // It ends with the first character of the first delimiter, met without regard to case.
    const qsizetype at = text.indexOf(delimiter, 0, Qt::CaseInsensitive);
    FUZZ_CHECK(!token.isEmpty() || text.isEmpty());
    // Both bounds matter: for text "aXbx" and delimiter "x" the exact search gives 3 + 1 = 4, the
    // caseless one 1 + 1 = 2, so the token may be at most "aX". An empty delimiter is found at 0,
    // which limits the token to one character.
    FUZZ_CHECK(token.size() <= text.indexOf(delimiter) + 1);
    FUZZ_CHECK(at < 0 || token.size() <= at + 1);
}

void CheckGetKeyValue(const QString &key, const QString &line, qint32 mode, const QString &quote)
{
    const QString defaultValue = QStringLiteral("(no value)");
    const QString value = GetKeyValue(key, line, mode, defaultValue, quote);
    // A failure and a value that happens to equal the default look alike here, so neither is
    // checked further.
    if (value == defaultValue)
        return;
    // A value found is a piece of the line, trimmed of blanks, after the key.
    FUZZ_CHECK(mode == 0 || mode == 1);
    FUZZ_CHECK(line.contains(value));
    FUZZ_CHECK(!value.startsWith(u' ') && !value.endsWith(u' '));
    // Mode 1 may match the key in another case, which this exact search would miss.
    if (mode == 0) {
        const qsizetype keyAt = line.indexOf(key);
        FUZZ_CHECK(keyAt >= 0 && line.indexOf(value, keyAt + key.size()) >= 0);
    }
}

void CheckDrops(const QString &text, qint16 count)
{
    const QString left = DropLeft(text, count);
    const QString right = DropRight(text, count);
    // A negative count drops nothing: -5 becomes 0, and both results must equal text.
    const qsizetype dropped = std::max<qsizetype>(count, 0);
    if (dropped > text.size()) {
        FUZZ_CHECK(left.isEmpty() && right.isEmpty());
        return;
    }
    // Length and matching end together leave only one possible result.
    FUZZ_CHECK(left.size() == text.size() - dropped && text.endsWith(left));
    FUZZ_CHECK(right.size() == text.size() - dropped && text.startsWith(right));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The range reaches one past the modes 0 and 1 on each side, where CheckGetKeyValue accepts
    // only the default.
    const qint32 mode = input.ConsumeIntegralInRange<qint32>(-1, 2);
    const qint16 count = input.ConsumeIntegral<qint16>();
    const QString find = TakeText(input, 32);
    const QString quote = TakeText(input, 4);
    const QString text = TakeText(input);

    CheckContainsText(text, find);
    CheckTakeToken(text, find);
    CheckGetKeyValue(find, text, mode, quote);
    CheckDrops(text, count);
    return 0;
}
