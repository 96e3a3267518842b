#pragma once

/// \file
/// The run-time face of the library for launchers that load add-ins by name. A launcher
/// needs only this header and the plugin file; it does not link the library.

#include <KorvaleAddin/CallType.h>
#include <KorvaleAddin/MessageAnswering.h>
#include <KorvaleAddin/PageOptions.h>

#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace KorvaleAddin {

/// An error that a member of a hosted control returned: its number and description.
struct AddinError
{
    /// The error's number (see KorvaleAddin::ErrorNumber in Error.h); 0 after a call that
    /// succeeded.
    int number = 0;
    /// What went wrong; empty after a call that succeeded.
    QString description;
};

/**
 * The add-in plugin: creates the library's public controls by name and calls their
 * members by name. No call throws; a failure comes back in the AddinError argument.
 * These members wrap the library's own KorvaleAddin::CreateControl and
 * KorvaleAddin::CallByName (ControlHosting.h), which throw KorvaleAddin::Error instead:
 * a launcher that links the library calls those, one that loads the plugin calls these.
 *
 * The plugin's metadata lists the control names under "Controls".
 * @code
 * QPluginLoader loader("/usr/lib/x86_64-linux-gnu/korvale/plugins/libKorvaleAddinPlugin.so");
 * auto *addins = qobject_cast<KorvaleAddin::AddinPlugin *>(loader.instance());
 * KorvaleAddin::AddinError error;
 * QWidget *page = addins->CreateControl("KorvaleAddin.TaLmIrE", tab, error);
 * QVariantList none;
 * addins->CallByName(*page, "LoadData", CallType::Method, none, error);
 * QString commandLine = addins->CallByName(*page, "ComLineBeforeMap", CallType::Method,
 *                                          none, error).toString();
 * @endcode
 */
class AddinPlugin
{
public:
    virtual ~AddinPlugin() = default;

    /// The names under which controls can be created ("KorvaleAddin.TaLmIrE", ...).
    virtual QStringList ControlNames() const = 0;
    /// A new control, or null with error set.
    virtual QWidget *CreateControl(const QString &name, QWidget *parent, AddinError &error) = 0;
    /// Calls member of control by name; by-reference arguments are written back into args.
    /// The member's result, or an invalid QVariant with error set (error.number is then
    /// not 0).
    virtual QVariant CallByName(QObject &control, const QString &member, CallType type,
                                QVariantList &args, AddinError &error) = 0;
    /// The control's saved properties, as bytes for the launcher's own store.
    virtual QByteArray WriteProperties(QWidget &control, AddinError &error) = 0;
    /// Hands a control its saved properties: the bytes WriteProperties gave, or empty
    /// bytes for a control placed for the first time. False with error set on failure.
    virtual bool ReadProperties(QWidget &control, const QByteArray &saved, AddinError &error) = 0;
    /// Installs the library's catalogue for locale on the application, as
    /// KorvaleAddin::installTranslations (Translations.h) does: call it before the controls are
    /// made. False, leaving the English texts, where the library has no catalogue for locale.
    virtual bool InstallTranslations(const QLocale &locale) = 0;
};

/**
 * The add-in plugin's choice of who answers its controls' message boxes and dialogs (see
 * MessageAnswering). An interface of its own beside AddinPlugin, so that launchers built
 * for AddinPlugin alone load the plugin as before; the plugin object implements both.
 * @code
 * auto *answering = qobject_cast<KorvaleAddin::AddinAnswering *>(loader.instance());
 * if (answering)
 *     answering->SetMessageAnswering(KorvaleAddin::MessageAnswering::Unattended);
 * @endcode
 * A member called by name that opened a box nobody answered then fails with error
 * number ErrorNumber::MessageUnanswered (1000) and the box's text as description.
 * @since 0.2.0
 */
class AddinAnswering
{
public:
    virtual ~AddinAnswering() = default;

    /// Chooses who answers, for the whole application, from the next box on.
    virtual void SetMessageAnswering(MessageAnswering answering) = 0;
};

/**
 * What a launcher that keeps the page before its user needs beyond the page's members, for
 * launchers that load the plugin: the functions of TaLmIrE for such launchers, and
 * KorvaleAddin::MessagesShownByLastCall (ControlHosting.h). Like AddinAnswering, an
 * interface of its own beside AddinPlugin; the plugin object implements all three.
 *
 * page is a control that CreateControl made as "KorvaleAddin.TaLmIrE"; any other is error
 * 438 (ObjectDoesntSupportProperty). No call throws: a failure comes back in error, as
 * AddinPlugin's do.
 * @code
 * auto *access = qobject_cast<KorvaleAddin::AddinPageAccess *>(loader.instance());
 * access->SetOption(*page, "Skill", "7", error);        // before the user sees the page
 * access->OnModDirChosen(*page, window, [&](const QString &mod) { ShowRosterOf(mod); },
 *                        error);
 * addins->CallByName(*page, "StartGame", CallType::Method, none, error);
 * if (!access->MessagesShownByLastCall().isEmpty())
 *     return; // the page told the user why the roster was not written
 * @endcode
 * @since 0.2.0
 */
class AddinPageAccess
{
public:
    virtual ~AddinPageAccess() = default;

    /// TaLmIrE::SetOption: sets the option that a key of the page's settings names, as
    /// LoadData takes a stored text; nothing is stored.
    virtual bool SetOption(QWidget &page, const QString &key, const QString &text,
                           AddinError &error) = 0;
    /// TaLmIrE::Roster: the roster listed, one bot record a line.
    virtual QStringList Roster(QWidget &page, AddinError &error) = 0;
    /// TaLmIrE::ClearRoster: empties the roster listed; the roster file stays as it is.
    virtual bool ClearRoster(QWidget &page, AddinError &error) = 0;
    /// TaLmIrE::AddBotByUser: the Edit Bot dialog for a new bot, as the Add button opens it;
    /// returns once it has closed.
    virtual bool AddBotByUser(QWidget &page, AddinError &error) = 0;
    /// TaLmIrE::DamagedSettingsFile: the settings file that the last LoadData found damaged;
    /// empty when it found none.
    virtual QString DamagedSettingsFile(QWidget &page, AddinError &error) = 0;
    /// Calls chosen with the mod folder each time the user chooses one on page
    /// (TaLmIrE::ModDirChosen), for as long as context lives.
    virtual bool OnModDirChosen(QWidget &page, QObject &context,
                                std::function<void(const QString &)> chosen, AddinError &error) = 0;
    /// KorvaleAddin::MessagesShownByLastCall: the texts of the message boxes that the last
    /// CallByName showed its user, who answered them; empty when it showed none.
    virtual QStringList MessagesShownByLastCall() = 0;
};

} // namespace KorvaleAddin

/// The interface id of KorvaleAddin::AddinPlugin. Any change to the interface or to
/// AddinError comes with a new id, so that a launcher built for another one gets a null
/// qobject_cast rather than calls into the wrong functions.
#define KorvaleAddin_AddinPlugin_iid "org.korvale.AddinPlugin/2.0"
Q_DECLARE_INTERFACE(KorvaleAddin::AddinPlugin, KorvaleAddin_AddinPlugin_iid)

/// The interface id of KorvaleAddin::AddinAnswering; it changes, as AddinPlugin's does, with
/// any change to the interface.
/// @since 0.2.0
#define KorvaleAddin_AddinAnswering_iid "org.korvale.AddinAnswering/1.0"
Q_DECLARE_INTERFACE(KorvaleAddin::AddinAnswering, KorvaleAddin_AddinAnswering_iid)

/// The interface id of KorvaleAddin::AddinPageAccess; it changes, as AddinPlugin's does, with
/// any change to the interface.
/// @since 0.2.0
#define KorvaleAddin_AddinPageAccess_iid "org.korvale.AddinPageAccess/1.0"
Q_DECLARE_INTERFACE(KorvaleAddin::AddinPageAccess, KorvaleAddin_AddinPageAccess_iid)
