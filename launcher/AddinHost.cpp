/*
 * Finds the add-in plugin, loads it and turns each failure it reports into an exception. The
 * constructor runs in a fixed order: FindPlugin picks the file, the loader creates the instance,
 * the casts obtain the interfaces, and then the control is made as m_page, which the later calls
 * pass to the plugin. Members called by name go through CallOn, which also treats a message box
 * shown during the call as a failure. The page functions and the saved properties go through
 * Checked alone, where just the error counts.
 */
#include "AddinHost.h"

#include "LauncherError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

namespace KorvaleLauncher {

using KorvaleAddin::AddinAnswering;
using KorvaleAddin::AddinError;
using KorvaleAddin::AddinPageAccess;
using KorvaleAddin::AddinPlugin;
using KorvaleAddin::CallType;
using KorvaleAddin::MessageAnswering;

namespace {

// Checks the file name's suffix first, then the interface id in the plugin's metadata. Reading
// metadata does not run the plugin's code, so other libraries in the folder are passed over
// without being loaded.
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
    // Drops one full stop, so "File not found." put before ". Reinstall" does not give two in a
    // row.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString FindPlugin(const QString &explicitFile)
{
    // A named file that is missing throws in NamedPlugin; the search does not fall back to the
    // environment or the folders, which could load a plugin the user did not ask for.
    if (!explicitFile.isEmpty())
        return NamedPlugin(explicitFile);
    // A variable that is set but empty counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("KORVALE_ADDIN_PLUGIN");
    if (!fromEnvironment.isEmpty())
        return PluginOfTheEnvironment(fromEnvironment);

    // The folders are taken from the program's own location, not the current folder, so the search
    // needs an existing application object.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString folders[] = {programFolder.filePath(QStringLiteral("../plugins")),
                               programFolder.filePath(QStringLiteral("../" KORVALE_PLUGIN_DIR))};
    for (const QString &folder : folders) {
        // Sorted by name, so the same plugin wins at each start when a folder holds several. A
        // folder that does not exist lists no files, and the search moves on to the next.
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
    : m_loader(FindPlugin(pluginFile))
{
    // This call loads the library; on failure it gives null, and the loader's errorString holds
    // the reason.
    QObject *instance = m_loader.instance();
    if (!instance)
        throw LauncherError(tr("Cannot load the add-in plugin '%1': %2. Reinstall the "
                               "launcher, or name another plugin with --plugin FILE.")
                                .arg(m_loader.fileName(), Reason(m_loader.errorString())));
    // Each cast gives null when the plugin lacks that interface.
    m_plugin = qobject_cast<AddinPlugin *>(instance);
    m_access = qobject_cast<AddinPageAccess *>(instance);
    // Without a user the plugin must answer its own message boxes.
    auto *answering = qobject_cast<AddinAnswering *>(instance);
    // AddinAnswering is required only for AsErrors; with ByUser a plugin without it is accepted,
    // and answering is not used.
    if (!m_plugin || !m_access || (answer == AnswerMessages::AsErrors && !answering))
        throw LauncherError(tr("'%1' is not an add-in plugin of this launcher. Name "
                               "another plugin with --plugin FILE.")
                                .arg(m_loader.fileName()));

    // The add-in speaks the launcher's language: the default locale's, the user's unless the
    // application chose another.
    m_plugin->InstallTranslations(QLocale());
    // Set before the control is created, so that a box raised during creation is already covered.
    if (answer == AnswerMessages::AsErrors)
        answering->SetMessageAnswering(MessageAnswering::Unattended);
    AddinError error;
    // The control becomes a child of parent, so this class does not delete it.
    m_page = m_plugin->CreateControl(control, &parent, error);
    ThrowIfFailed(error);
}

// Gives the call a fresh error and looks at it before the result is handed on, so a caller never
// sees the result of a failed call. The return type is deduced, so this definition has to stand
// above the members that use it.
template <typename Access> auto AddinHost::Checked(Access access)
{
    AddinError error;
    auto result = access(error);
    ThrowIfFailed(error);
    return result;
}

QVariant AddinHost::Call(const QString &member, QVariantList args)
{
    return CallOn(member, CallType::Method, args);
}

QVariant AddinHost::Get(const QString &property)
{
    // CallOn takes its arguments by non-const reference, so even an empty list needs a name.
    QVariantList none;
    return CallOn(property, CallType::Get, none);
}

void AddinHost::Let(const QString &property, const QVariant &value)
{
    // The new value travels as the only argument of the Let call.
    QVariantList args{value};
    CallOn(property, CallType::Let, args);
}

QByteArray AddinHost::WriteProperties()
{
    return Checked([&](AddinError &error) { return m_plugin->WriteProperties(*m_page, error); });
}

void AddinHost::ReadProperties(const QByteArray &saved)
{
    Checked([&](AddinError &error) { return m_plugin->ReadProperties(*m_page, saved, error); });
}

void AddinHost::SetOption(const QString &key, const QString &text)
{
    Checked([&](AddinError &error) { return m_access->SetOption(*m_page, key, text, error); });
}

QStringList AddinHost::Roster()
{
    return Checked([&](AddinError &error) { return m_access->Roster(*m_page, error); });
}

void AddinHost::ClearRoster()
{
    Checked([&](AddinError &error) { return m_access->ClearRoster(*m_page, error); });
}

void AddinHost::AddBotByUser()
{
    Checked([&](AddinError &error) { return m_access->AddBotByUser(*m_page, error); });
}

QString AddinHost::DamagedSettingsFile()
{
    return Checked(
        [&](AddinError &error) { return m_access->DamagedSettingsFile(*m_page, error); });
}

void AddinHost::OnModDirChosen(QObject &context, std::function<void(const QString &)> chosen)
{
    // The callback is moved into the plugin's call, which is sound because Checked invokes the
    // lambda once.
    Checked([&](AddinError &error) {
        return m_access->OnModDirChosen(*m_page, context, std::move(chosen), error);
    });
}

// What the user was shown during the call, the launcher takes as the call's failure: the
// add-in reports some failures only so.
QVariant AddinHost::CallOn(const QString &member, CallType type, QVariantList &args)
{
    // An error in the call throws here, before the boxes are looked at, so the error's own
    // description and number win over a box shown in the same call.
    const QVariant result = Checked([&](AddinError &error) {
        return m_plugin->CallByName(*m_page, member, type, args, error);
    });
    // Asked straight after the call, because the plugin answers for its last call.
    const QStringList shown = m_access->MessagesShownByLastCall();
    // Only the last box becomes the message. Its line breaks and runs of blanks shrink to single
    // spaces.
    if (!shown.isEmpty())
        throw AddinMessage(shown.constLast().simplified(), true);
    return result;
}

void AddinHost::ThrowIfFailed(const AddinError &error)
{
    // Tested before the general case, so an unanswered box arrives as an AddinMessage with its
    // text, not as a MemberError with a number added.
    if (error.number == KorvaleAddin::ErrorNumber::MessageUnanswered)
        throw AddinMessage(error.description.simplified(), false);
    // Zero means success. A description "Path not found" with number 76 becomes "Path not found
    // (error 76)".
    if (error.number != 0)
        throw MemberError(tr("%1 (error %2)").arg(error.description).arg(error.number));
}

} // namespace KorvaleLauncher
