#include "AddinHost.h"

#include "LauncherError.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QWidget>
#include <utility>

namespace KorvaleLauncher {

using KorvaleAddin::AddinAnswering;
using KorvaleAddin::AddinError;
using KorvaleAddin::AddinPlugin;
using KorvaleAddin::CallType;
using KorvaleAddin::MessageAnswering;

namespace {

bool IsAddinPlugin(const QString &file)
{
    return QLibrary::isLibrary(file) &&
           QPluginLoader(file).metaData().value(QLatin1String("IID")).toString() ==
               QLatin1String(KorvaleAddin_AddinPlugin_iid);
}

// A plugin named by the user: a missing file is told apart from one that does not load.
QString NamedPlugin(const QString &file)
{
    if (!QFileInfo::exists(file))
        throw LauncherError(AddinHost::tr("The add-in plugin '%1' was not found. Name the "
                                          "plugin's file with --plugin FILE.")
                                .arg(file));
    return file;
}

// Named in the environment, perhaps long ago: the user is told where the name came from.
QString PluginOfTheEnvironment(const QString &file)
{
    if (!QFileInfo::exists(file))
        throw LauncherError(AddinHost::tr("The add-in plugin '%1' that KORVALE_ADDIN_PLUGIN "
                                          "names was not found. Correct or unset "
                                          "KORVALE_ADDIN_PLUGIN, or name the plugin's file "
                                          "with --plugin FILE.")
                                .arg(file));
    return file;
}

// Qt ends its reasons with a full stop; the message goes on after them.
QString Reason(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString FindPlugin(const QString &explicitFile)
{
    if (!explicitFile.isEmpty())
        return NamedPlugin(explicitFile);
    const QString fromEnvironment = qEnvironmentVariable("KORVALE_ADDIN_PLUGIN");
    if (!fromEnvironment.isEmpty())
        return PluginOfTheEnvironment(fromEnvironment);

    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString folders[] = {programFolder.filePath(QStringLiteral("../plugins")),
                               programFolder.filePath(QStringLiteral("../" KORVALE_PLUGIN_DIR))};
    for (const QString &folder : folders) {
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            if (IsAddinPlugin(file.absoluteFilePath()))
                return file.absoluteFilePath();
        }
    }
    throw LauncherError(AddinHost::tr("No add-in plugin was found in '%1' or '%2'. Reinstall the "
                                      "launcher, or name the plugin with --plugin FILE.")
                            .arg(QDir::cleanPath(folders[0]), QDir::cleanPath(folders[1])));
}

AddinHost::AddinHost(const QString &pluginFile, const QString &control, QWidget &parent,
                     AnswerMessages answer)
    : m_loader(FindPlugin(pluginFile)), m_answer(answer)
{
    QObject *instance = m_loader.instance();
    if (!instance)
        throw LauncherError(tr("Cannot load the add-in plugin '%1': %2. Reinstall the "
                               "launcher, or name another plugin with --plugin FILE.")
                                .arg(m_loader.fileName(), Reason(m_loader.errorString())));
    m_plugin = qobject_cast<AddinPlugin *>(instance);
    // Without a user the plugin must answer its own message boxes.
    auto *answering = qobject_cast<AddinAnswering *>(instance);
    if (!m_plugin || (m_answer == AnswerMessages::AsErrors && !answering))
        throw LauncherError(tr("'%1' is not an add-in plugin of this launcher. Name "
                               "another plugin with --plugin FILE.")
                                .arg(m_loader.fileName()));

    // The add-in speaks the launcher's language: the default locale's, the user's unless the
    // application chose another.
    m_plugin->InstallTranslations(QLocale());
    if (m_answer == AnswerMessages::AsErrors)
        answering->SetMessageAnswering(MessageAnswering::Unattended);
    else
        qApp->installEventFilter(this);
    AddinError error;
    m_page = m_plugin->CreateControl(control, &parent, error);
    ThrowIfFailed(error);
}

QVariant AddinHost::Call(const QString &member, QVariantList args)
{
    return CallOn(*m_page, member, CallType::Method, args);
}

QVariant AddinHost::Get(const QString &property)
{
    QVariantList none;
    return CallOn(*m_page, property, CallType::Get, none);
}

void AddinHost::Let(QObject &control, const QString &property, const QVariant &value)
{
    QVariantList args{value};
    CallOn(control, property, CallType::Let, args);
}

QByteArray AddinHost::WriteProperties()
{
    AddinError error;
    const QByteArray saved = m_plugin->WriteProperties(*m_page, error);
    ThrowIfFailed(error);
    return saved;
}

void AddinHost::ReadProperties(const QByteArray &saved)
{
    AddinError error;
    m_plugin->ReadProperties(*m_page, saved, error);
    ThrowIfFailed(error);
}

QVariant AddinHost::CallOn(QObject &control, const QString &member, CallType type,
                           QVariantList &args)
{
    AddinError error;
    const QScopedValueRollback calling(m_calling, true);
    const QVariant result = m_plugin->CallByName(control, member, type, args, error);
    ThrowIfFailed(error);
    return result;
}

void AddinHost::ThrowIfFailed(const AddinError &error)
{
    if (error.number == KorvaleAddin::ErrorNumber::MessageUnanswered)
        throw AddinMessage(error.description.simplified(), false);
    if (error.number != 0)
        throw MemberError(error.number, error.description);
    if (!m_shownMessage.isEmpty())
        throw AddinMessage(std::exchange(m_shownMessage, QString()), true);
}

bool AddinHost::eventFilter(QObject *watched, QEvent *event)
{
    // The user answers the box; what the page opens between calls (its dialogs) is theirs.
    const auto *box = qobject_cast<QMessageBox *>(watched);
    if (event->type() == QEvent::Show && box && box->isModal() && m_calling)
        m_shownMessage = box->text().simplified();
    return QObject::eventFilter(watched, event);
}

} // namespace KorvaleLauncher
