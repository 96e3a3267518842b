#include "SettingsStore.h"

#include "common/Errors.h"

#include <QSettings>
#include <memory>

namespace KorvaleAddin {

namespace {

std::unique_ptr<QSettings> Open(const QString &application, const QString &section,
                                const QString &key)
{
    const QStringList parts = CheckedApplicationParts(application, section, key);
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") +
            parts.join(QLatin1Char('\\')) + QLatin1Char('\\') + section,
        QSettings::NativeFormat);
}

} // namespace

QString PlatformSettingsStore::GetSetting(const QString &application, const QString &section,
                                          const QString &key, const QString &defaultValue) const
{
    return Open(application, section, key)->value(key, defaultValue).toString();
}

void PlatformSettingsStore::SaveSetting(const QString &application, const QString &section,
                                        const QString &key, const QString &value)
{
    const std::unique_ptr<QSettings> settings = Open(application, section, key);
    const QVariant previous = settings->value(key);
    settings->setValue(key, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return;
    // QSettings keeps an unwritten change in memory that it shares with later readers of
    // the same store; take it back, so that nobody reads a value the store never took.
    if (previous.isValid())
        settings->setValue(key, previous);
    else
        settings->remove(key);
    throw Errors::PathFileAccess();
}

} // namespace KorvaleAddin
