/*
 * Declares one plugin object that serves three interfaces. Listing them in Q_INTERFACES lets a
 * launcher that has loaded the object reach each one with qobject_cast. A library Error comes back
 * through the AddinError argument of the calls that have one.
 */
#pragma once

#include <KorvaleAddin/AddinPlugin.h>

#include <QObject>

namespace KorvaleAddin {

/// The library's controls for launchers that load them at run time (see AddinPlugin and
/// AddinAnswering).
class KorvaleAddinPlugin : public QObject,
                           public AddinPlugin,
                           public AddinAnswering,
                           public AddinPageAccess
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KorvaleAddin_AddinPlugin_iid FILE "KorvaleAddinPlugin.json")
    Q_INTERFACES(
        KorvaleAddin::AddinPlugin KorvaleAddin::AddinAnswering KorvaleAddin::AddinPageAccess)

public:
    QStringList ControlNames() const override;
    // Null on failure, with the reason in error.
    QWidget *CreateControl(const QString &name, QWidget *parent, AddinError &error) override;
    QVariant CallByName(QObject &control, const QString &member, CallType type, QVariantList &args,
                        AddinError &error) override;
    QByteArray WriteProperties(QWidget &control, AddinError &error) override;
    // saved is what WriteProperties returned; empty bytes give the control its initial properties
    // instead.
    bool ReadProperties(QWidget &control, const QByteArray &saved, AddinError &error) override;
    bool InstallTranslations(const QLocale &locale) override;
    void SetMessageAnswering(MessageAnswering answering) override;

    // page must be a KorvaleAddin.TaLmIrE: another widget gives false and error 438, as it does in
    // the other calls that take a page.
    bool SetOption(QWidget &page, const QString &key, const QString &text,
                   AddinError &error) override;
    QStringList Roster(QWidget &page, AddinError &error) override;
    bool ClearRoster(QWidget &page, AddinError &error) override;
    bool AddBotByUser(QWidget &page, AddinError &error) override;
    QString DamagedSettingsFile(QWidget &page, AddinError &error) override;
    bool OnModDirChosen(QWidget &page, QObject &context,
                        std::function<void(const QString &)> chosen, AddinError &error) override;
    QStringList MessagesShownByLastCall() override;
};

} // namespace KorvaleAddin
