#pragma once

#include <QString>
#include <QStringBuilder>
#include <QStringList>

/// count records named "<prefix>Bot<n>", as the kill test and its writer child both build them.
inline QStringList NumberedRoster(const QString &prefix, int count)
{
    const QString fields = QStringLiteral("\tpl_blade.def\tstreet_blade\t");
    QStringList records;
    records.reserve(count);
    for (int n = 0; n < count; ++n)
        records.append(prefix % u"Bot" % QString::number(n) % fields % QString::number(n % 11));
    return records;
}
