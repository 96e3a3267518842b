#include "SettingsStore.h"

#include "common/StandardErrors.h"

namespace KorvaleAddin {

QStringList CheckedApplicationParts(const QString &application, const QString &section,
                                    const QString &key)
{
    // Either slash separates the parts; split by hand, as a regular expression would be
    // compiled anew for every setting read.
    const QStringList parts = QString(application).replace(u'/', u'\\').split(u'\\');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            throw StandardErrors::InvalidProcedureCall();
    }
    if (section.isEmpty() || key.isEmpty())
        throw StandardErrors::InvalidProcedureCall();
    return parts;
}

} // namespace KorvaleAddin
