#pragma once

#include <KorvaleAddin/AddinPlugin.h>

#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;

namespace KorvaleLauncher {

/**
 * An add-in control on the launcher's page, reached through the plugin interface only;
 * AddinPage names its members.
 *
 * Every call that fails throws MemberError, whose message is the member's error as
 * "<description> (error <number>)". A call during which the add-in showed a message box
 * throws AddinMessage with its text: the add-in reports some failures only so, as a roster
 * that could not be written. Without a screen nobody can answer them; with
 * AnswerMessages::AsErrors the add-in shows none and reports each as its call's error
 * (AddinAnswering).
 * @code
 * AddinHost host(pluginFile, controlName, page, AddinHost::AnswerMessages::ByUser);
 * QString text = host.Call(member).toString();
 * @endcode
 */
class AddinHost : public QObject
{
    Q_OBJECT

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
    /// Sets a property of the add-in or of one of its controls.
    void Let(QObject &control, const QString &property, const QVariant &value);

    QByteArray WriteProperties();
    /// Hands the add-in its saved properties (empty: placed for the first time).
    void ReadProperties(const QByteArray &saved);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant CallOn(QObject &control, const QString &member, KorvaleAddin::CallType type,
                    QVariantList &args);
    void ThrowIfFailed(const KorvaleAddin::AddinError &error);

    QPluginLoader m_loader;
    KorvaleAddin::AddinPlugin *m_plugin = nullptr;
    QWidget *m_page = nullptr;
    AnswerMessages m_answer;
    bool m_calling = false;
    QString m_shownMessage;
};

/**
 * The plugin file to load: explicitFile when given, else $KORVALE_ADDIN_PLUGIN, else the
 * first plugin with the add-in interface in <program folder>/../plugins (the build tree)
 * or <program folder>/../<library folder>/korvale/plugins (an installed launcher).
 * Throws LauncherError when there is none.
 */
QString FindPlugin(const QString &explicitFile);

} // namespace KorvaleLauncher
