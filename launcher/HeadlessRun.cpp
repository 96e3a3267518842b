#include "HeadlessRun.h"

#include "LauncherSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace KorvaleLauncher {

QByteArray RunHeadless(const LauncherOptions &options)
{
    QWidget surface;
    LauncherSession session(options, surface, AddinHost::AnswerMessages::AsErrors);
    const PreparedLaunch launch = session.PrepareLaunch();
    return options.json ? HeadlessJson(launch) : HeadlessText(launch);
}

QByteArray HeadlessJson(const PreparedLaunch &launch)
{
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
    return QJsonDocument(result).toJson(QJsonDocument::Indented);
}

QByteArray HeadlessText(const PreparedLaunch &launch)
{
    QString serverConfig = launch.plan.serverConfig;
    serverConfig.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return (QStringLiteral("Command line:\n  ") + ShownCommandLine(launch.plan) +
            QStringLiteral("\n\nServer configuration (%1):\n").arg(launch.plan.serverConfigFile) +
            serverConfig)
        .toUtf8();
}

} // namespace KorvaleLauncher
