#include "SettingsStore.h"

#include "common/Errors.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

namespace KorvaleAddin {

namespace {

/// The application name's parts; they become folders, so none may leave the store.
QStringList ApplicationParts(const QString &application)
{
    const QStringList parts = application.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            throw Errors::InvalidProcedureCall();
    }
    return parts;
}

/// The store's QSettings for application, opened at section.
std::unique_ptr<QSettings> Open(const QString &application, const QString &section,
                                const QString &key)
{
    const QStringList parts = ApplicationParts(application);
    if (section.isEmpty() || key.isEmpty())
        throw Errors::InvalidProcedureCall();
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") +
            parts.join(QLatin1Char('\\')) + QLatin1Char('\\') + section,
        QSettings::NativeFormat);
#else
    // $XDG_CONFIG_HOME, or ~/.config when it is unset.
    auto settings = std::make_unique<QSettings>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
            parts.join(QLatin1Char('/')) + QStringLiteral(".ini"),
        QSettings::IniFormat);
    settings->beginGroup(section);
#endif
    return settings;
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
    // the same file; take it back, so that nobody reads a value the store never took.
    if (previous.isValid())
        settings->setValue(key, previous);
    else
        settings->remove(key);
    throw Errors::PathFileAccess();
}

} // namespace KorvaleAddin
