#include "SettingsStore.h"

#include "common/Errors.h"

#include <QRegularExpression>

namespace KorvaleAddin {

QStringList CheckedApplicationParts(const QString &application, const QString &section,
                                    const QString &key)
{
    const QStringList parts = application.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            throw Errors::InvalidProcedureCall();
    }
    if (section.isEmpty() || key.isEmpty())
        throw Errors::InvalidProcedureCall();
    return parts;
}

} // namespace KorvaleAddin
