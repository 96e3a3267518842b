// ReplaceText: what it leaves behind, for finds without wildcard characters.
#include "FuzzInput.h"

#include <KorvaleAddin/TextFunctions.h>

using KorvaleAddin::TextFunctions::ReplaceText;
using namespace KorvaleFuzz;
namespace ErrorNumber = KorvaleAddin::ErrorNumber;

namespace {

/// Lower-cased character by character, as ReplaceText compares.
QString Lowered(QString text)
{
    for (QChar &c : text)
        c = c.toLower();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString find = TakeText(input, 16);
    const QString replacement = TakeText(input, 32);
    const QString text = TakeText(input, 512);

    QString result;
    // Overflow is the documented end of replacements that keep creating occurrences.
    if (!Completes({ErrorNumber::InvalidPatternString, ErrorNumber::Overflow},
                   [&] { result = ReplaceText(text, find, replacement); }))
        return 0;
    if (!IsPlainText(find) || find.isEmpty())
        return 0;

    const QString lowerFind = Lowered(find);
    const QString lowerReplacement = Lowered(replacement);
    if (!Lowered(text).contains(lowerFind) || lowerReplacement.contains(lowerFind)) {
        FUZZ_CHECK(result == text);
        return 0;
    }
    // Every occurrence went, those that replacements formed included.
    FUZZ_CHECK(!Lowered(result).contains(lowerFind));
    return 0;
}
