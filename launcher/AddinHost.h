#pragma once

#include <KorvaleAddin/AddinPlugin.h>

#include <QCoreApplication>
#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QWidget;

namespace KorvaleLauncher {

/**
 * An add-in control on the launcher's page, reached through the plugin's interfaces only
 * (AddinPlugin, AddinAnswering, AddinPageAccess); AddinPage names its members and keys.
 *
 * Every call that fails throws MemberError, whose message is the member's error as
 * "<description> (error <number>)". A member called during which the add-in showed its user
 * a message box throws AddinMessage with its text: the add-in reports some failures only
 * so, as a roster that could not be written, and the plugin tells which boxes a call showed
 * (AddinPageAccess::MessagesShownByLastCall). Without a screen nobody can answer them; with
 * AnswerMessages::AsErrors the add-in shows none and reports each as its call's error
 * (AddinAnswering).
 * @code
 * AddinHost host(pluginFile, controlName, page, AddinHost::AnswerMessages::ByUser);
 * QString text = host.Call(member).toString();
 * @endcode
 */
class AddinHost
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::AddinHost)

public:
    enum class AnswerMessages { ByUser, AsErrors };

    /// Loads the plugin (see FindPlugin), installs the add-in's catalogue for the default
    /// locale and creates the add-in's control of that name as a child of parent.
    AddinHost(const QString &pluginFile, const QString &control, QWidget &parent,
              AnswerMessages answer);

    QWidget &Page() const { return *m_page; }

    /// Calls a member of the add-in; by-reference arguments come back in args.
    QVariant Call(const QString &member, QVariantList args = {});
    QVariant Get(const QString &property);
    void Let(const QString &property, const QVariant &value);

    QByteArray WriteProperties();
    /// Hands the add-in its saved properties (empty: placed for the first time).
    void ReadProperties(const QByteArray &saved);

    /// The page's functions for a launcher that keeps it before its user (AddinPageAccess).
    void SetOption(const QString &key, const QString &text);
    QStringList Roster();
    void ClearRoster();
    void AddBotByUser();
    QString DamagedSettingsFile();
    void OnModDirChosen(QObject &context, std::function<void(const QString &)> chosen);

private:
    QVariant CallOn(const QString &member, KorvaleAddin::CallType type, QVariantList &args);
    /// Calls access with an error to fill in, and throws what it filled in.
    template <typename Access> auto Checked(Access access);
    static void ThrowIfFailed(const KorvaleAddin::AddinError &error);

    QPluginLoader m_loader;
    KorvaleAddin::AddinPlugin *m_plugin = nullptr;
    KorvaleAddin::AddinPageAccess *m_access = nullptr;
    QWidget *m_page = nullptr;
};

/**
 * The plugin file to load: explicitFile when given, else $KORVALE_ADDIN_PLUGIN, else the
 * first plugin with the add-in interface in <program folder>/../plugins (the build tree)
 * or <program folder>/../<library folder>/korvale/plugins (an installed launcher).
 * Throws LauncherError when there is none.
 */
QString FindPlugin(const QString &explicitFile);

} // namespace KorvaleLauncher
