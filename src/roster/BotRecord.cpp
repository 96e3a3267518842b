#include "BotRecord.h"

namespace KorvaleAddin {

namespace BotRecord {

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
    // Squeezed in place, as the outcome is never longer than the record.
    QChar *chars = record.data();
    qsizetype length = 0;
    bool inSeparator = false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QChar c = chars[i];
        const bool separator = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
        if (!separator)
            chars[length++] = c;
        else if (!inSeparator)
            chars[length++] = u'\t';
        inSeparator = separator;
    }
    record.truncate(length);
    return record;
}

QString Proposed(int count)
{
    return QStringLiteral("Bot%1\tpl_blade.def\tstreet_blade").arg(count);
}

} // namespace BotRecord
} // namespace KorvaleAddin
