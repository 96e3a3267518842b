#include "NumberText.h"

#include "common/Numbers.h"

#include <KorvaleAddin/Error.h>

namespace KorvaleAddin::NumberText {

std::optional<QString> Normalised(const QString &text)
{
    try {
        return Numbers::PlainDecimal(Numbers::LeadingValue(text));
    } catch (const Error &) {
        return std::nullopt; // only an overflow can come from reading the leading number
    }
}

} // namespace KorvaleAddin::NumberText
