#include "RunGame.h"

#include "LauncherError.h"
#include "files/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace KorvaleLauncher {

namespace {

// The texts keep their contexts in the catalogues: the files' the session's, the
// program's the window's.
struct SessionTexts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherSession)
};
struct WindowTexts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherWindow)
};

void WriteServerConfig(const LaunchPlan &plan)
{
    // The game reads 8-bit text; the add-in's texts and the checked map name are ASCII.
    const QString failure =
        KorvaleAddin::WholeFile::Replace(plan.serverConfigFile, plan.serverConfig.toLatin1());
    if (!failure.isEmpty())
        throw LauncherError(
            SessionTexts::tr("Cannot write the server configuration '%1': %2. Check that the mod "
                             "folder is writable and the disk is not full.")
                .arg(plan.serverConfigFile, failure));
}

QString NotAProgram(const QString &program, const QString &why)
{
    return WindowTexts::tr("Cannot start the game: '%1' %2. Choose the game's program under "
                           "Game executable.")
        .arg(program, why);
}

void CheckProgram(const QString &program)
{
    // A name alone is looked for on PATH; a path, in either separator, is taken as it is.
    const bool searched = !QDir::fromNativeSeparators(program).contains(QLatin1Char('/'));
    const QFileInfo file(searched ? QStandardPaths::findExecutable(program) : program);
    if (file.filePath().isEmpty() || !file.exists())
        throw LauncherError(NotAProgram(program, WindowTexts::tr("was not found")));
    if (!file.isFile() || !file.isExecutable())
        throw LauncherError(NotAProgram(program, WindowTexts::tr("is not a program")));
}

void StartProgram(const LaunchPlan &plan, const QString &folder)
{
    QProcess game;
    game.setProgram(plan.program);
    game.setArguments(plan.arguments);
    game.setWorkingDirectory(folder);
    if (!game.startDetached())
        throw LauncherError(NotAProgram(
            plan.program, WindowTexts::tr("could not be run (%1)").arg(game.errorString())));
}

} // namespace

PreparedLaunch WriteLaunchFiles(LauncherSession &session)
{
    const PreparedLaunch launch = session.PrepareLaunch();
    WriteServerConfig(launch.plan);
    return launch;
}

LaunchPlan RunGame(LauncherSession &session)
{
    const GameSettings game = session.Game();
    if (!game.executable.isEmpty())
        CheckProgram(game.executable);
    const LaunchPlan plan = WriteLaunchFiles(session).plan;
    if (!plan.program.isEmpty())
        StartProgram(plan, game.folder);
    return plan;
}

} // namespace KorvaleLauncher
