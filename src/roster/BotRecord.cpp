/*
 * Cuts single fields out of tab-separated bot records, squeezes their separators in place and
 * composes default records.
 */
#include "BotRecord.h"

namespace KorvaleAddin::BotRecord {

QString Field(const QString &record, int n)
{
    QStringView rest(record);
    for (int i = 0; i < n; ++i) {
        const qsizetype tab = rest.indexOf(u'\t');
        if (tab < 0)
            break;
        rest = rest.mid(tab + 1);
    }
    const qsizetype tab = rest.indexOf(u'\t');
    return (tab < 0 ? rest : rest.left(tab)).toString();
}

QString Normalised(QString record)
{
    // data() detaches the string first, so writing over chars cannot alter a copy the caller still
    // shares.
    auto *chars = reinterpret_cast<char16_t *>(record.data());
    record.truncate(Normalise(chars, chars + record.size(), chars) - chars);
    return record;
}

QString Proposed(int count)
{
    return QStringLiteral("Bot%1\tpl_blade.def\tstreet_blade").arg(count);
}

} // namespace KorvaleAddin::BotRecord
