#include "SettingsStore.h"

#include "common/Errors.h"

namespace KorvaleAddin {

QStringList CheckedApplicationParts(const QString &application, const QString &section,
                                    const QString &key)
{
    // Either slash separates the parts; split by hand, as a regular expression would be
    // compiled anew for every setting read.
    const QStringList parts = QString(application).replace(u'/', u'\\').split(u'\\');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            throw Errors::InvalidProcedureCall();
    }
    if (section.isEmpty() || key.isEmpty())
        throw Errors::InvalidProcedureCall();
    return parts;
}

} // namespace KorvaleAddin
