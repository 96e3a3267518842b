/*
 * Prepares a launch without showing a window and formats the outcome as JSON or as terminal text.
 * RunHeadless builds a session on a hidden widget, lets RunLaunch write the files, and passes the
 * PreparedLaunch to one of the two formatters, which only read it.
 */
#include "HeadlessRun.h"

#include "LaunchSteps.h"
#include "LauncherError.h"
#include "LauncherSession.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace KorvaleLauncher {

namespace {

// The context of the headless texts in the catalogues; the JSON is never translated.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::HeadlessRun)
};

} // namespace

QString RunHeadless(const LauncherOptions &options)
{
    // Declared before the session, so it is destroyed after it.
    QWidget surface;
    LauncherSession session(options, surface, AddinHost::AnswerMessages::AsErrors);
    // Checked before the launch steps, so a refused mod folder ends the run before they write.
    if (!session.RefusedSavedMod().isEmpty())
        throw LauncherError(session.RefusedSavedMod());
    // With FilesWritten the steps neither check nor start the game's program.
    const PreparedLaunch launch = RunLaunch(session, LaunchEnd::FilesWritten);
    return options.json ? HeadlessJson(launch) : HeadlessText(launch);
}

QString HeadlessJson(const PreparedLaunch &launch)
{
    // Takes the plan as it stands, so the server configuration keeps its CR LF ends here.
    const QJsonObject result{
        {QStringLiteral("ComLineBeforeMap"), launch.texts.comLineBeforeMap},
        {QStringLiteral("ComLineAfterMap"), launch.texts.comLineAfterMap},
        {QStringLiteral("ServerCFGFileBeforeMap"), launch.texts.serverCfgBeforeMap},
        {QStringLiteral("ServerCFGFileAfterMap"), launch.texts.serverCfgAfterMap},
        {QStringLiteral("DMFlags"), launch.texts.dmFlags},
        {QStringLiteral("CommandLine"),
         QJsonArray::fromStringList(QStringList{launch.plan.program} + launch.plan.arguments)},
        {QStringLiteral("ServerConfig"), launch.plan.serverConfig},
        {QStringLiteral("ServerConfigFile"), launch.plan.serverConfigFile},
    };
    return QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
}

QString HeadlessText(const PreparedLaunch &launch)
{
    // Shown supplies the quoted words and plain line ends.
    const ShownPlan shown = Shown(launch.plan);
    return Texts::tr("Command line:") + QStringLiteral("\n  ") + shown.commandLine +
           QStringLiteral("\n\n") +
           Texts::tr("Server configuration (%1):").arg(shown.serverConfigFile) + QLatin1Char('\n') +
           shown.serverConfig;
}

} // namespace KorvaleLauncher
