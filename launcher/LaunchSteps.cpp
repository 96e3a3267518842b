#include "LaunchSteps.h"

#include "LauncherError.h"
#include "LauncherSession.h"
#include "files/PlainFile.h"
#include "files/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace KorvaleLauncher {

namespace {

// The context of the launch's texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LaunchSteps)
};

// What the steps hand on to each other.
struct Launch
{
    LauncherSession &session;
    LaunchEnd end;
    PreparedLaunch made;

    bool StartsAProgram() const
    {
        return end == LaunchEnd::GameStarted && !session.Game().executable.isEmpty();
    }
};

QString NotAProgram(const QString &program, const QString &why)
{
    return Texts::tr("Cannot start the game: '%1' %2. Choose the game's program under Game "
                     "executable.")
        .arg(program, why);
}

// The game's program can be run (only when the launch starts the game and a program is
// configured), so that a wrong one costs nothing.
void CheckProgram(Launch &launch)
{
    if (!launch.StartsAProgram())
        return;
    // A name alone is looked for on PATH; a path, in either separator, is taken as it is.
    const QString program = launch.session.Game().executable;
    const bool searched = !QDir::fromNativeSeparators(program).contains(QLatin1Char('/'));
    const QFileInfo file(searched ? QStandardPaths::findExecutable(program) : program);
    if (file.filePath().isEmpty() || !file.exists())
        throw LauncherError(NotAProgram(program, Texts::tr("was not found")));
    if (!file.isFile() || !file.isExecutable())
        throw LauncherError(NotAProgram(program, Texts::tr("is not a program")));
}

// The add-in's contributions and the plan made of them (MakeLaunchPlan, which refuses a bad
// map name).
void PlanLaunch(Launch &launch)
{
    launch.made.texts = launch.session.Page().Contributions();
    launch.made.plan = MakeLaunchPlan(launch.made.texts, launch.session.Game());
}

// The mod folder is one of the game folder's, its roster shown (read again where it could
// not be read, rather than written over with an empty list).
void CheckModFolder(Launch &launch)
{
    launch.session.ShowMod(launch.made.texts.modFolder);
}

// The files that the launch writes are plain files of the mod folder. Mods come from
// strangers: a link among its files would have the launch write over any file of the
// user's, a pipe would never take the text.
void CheckModFiles(Launch &launch)
{
    const QDir mod(ModFolderPath(launch.session.Game().folder, launch.made.texts.modFolder));
    for (const char *name : {kRosterFileName, kServerConfigFileName}) {
        const QString file = mod.filePath(QLatin1String(name));
        const QString refusal = KorvaleAddin::PlainFile::Refusal(file);
        if (!refusal.isEmpty())
            throw LauncherError(Texts::tr("The launch wrote nothing: '%1' is not a file of the "
                                          "mod folder (%2). Remove it, or choose another mod "
                                          "folder.")
                                    .arg(file, refusal));
    }
}

// The add-in's options and properties, the launcher's game settings.
void SaveSettings(Launch &launch)
{
    launch.session.Save();
}

// The add-in writes its files (StartGame: the roster).
void WriteAddinFiles(Launch &launch)
{
    launch.session.LetAddinWriteFiles();
}

// The server configuration file, in the mod folder.
void WriteServerConfig(Launch &launch)
{
    // The game reads 8-bit text; the add-in's texts and the checked map name are ASCII.
    const LaunchPlan &plan = launch.made.plan;
    const QString failure =
        KorvaleAddin::WholeFile::Replace(plan.serverConfigFile, plan.serverConfig.toLatin1());
    if (!failure.isEmpty())
        throw LauncherError(Texts::tr("Cannot write the server configuration '%1': %2. Check "
                                      "that the mod folder is writable and the disk is not full.")
                                .arg(plan.serverConfigFile, failure));
}

// The game, run directly (no shell) in the game folder; only when the launch starts the game
// and a program is configured.
void StartProgram(Launch &launch)
{
    if (!launch.StartsAProgram())
        return;
    const LaunchPlan &plan = launch.made.plan;
    QProcess game;
    game.setProgram(plan.program);
    game.setArguments(plan.arguments);
    game.setWorkingDirectory(launch.session.Game().folder);
    if (!game.startDetached())
        throw LauncherError(
            NotAProgram(plan.program, Texts::tr("could not be run (%1)").arg(game.errorString())));
}

// The launch's order, written here alone: the checks, then what is saved and written, then
// the game.
using Step = void (*)(Launch &);
constexpr Step kSteps[] = {CheckProgram, PlanLaunch,      CheckModFolder,    CheckModFiles,
                           SaveSettings, WriteAddinFiles, WriteServerConfig, StartProgram};

} // namespace

PreparedLaunch RunLaunch(LauncherSession &session, LaunchEnd end)
{
    Launch launch{session, end, {}};
    for (const Step step : kSteps)
        step(launch);
    return launch.made;
}

} // namespace KorvaleLauncher
