#include "LauncherSession.h"

#include "LauncherError.h"
#include "files/PlainFile.h"
#include "files/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace KorvaleLauncher {

namespace {

// The context of the session's texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherSession)
};

GameSettings GameSettingsFor(const LauncherOptions &options, GameSettings game)
{
    if (!options.gameDir.isEmpty())
        game.folder = options.gameDir;
    if (game.folder.isEmpty())
        game.folder = QDir::currentPath();
    game.executable = options.gameExe.value_or(game.executable);
    game.modArguments = options.modArgs.value_or(game.modArguments);
    game.map = options.map.value_or(game.map);
    game.dmFlags = options.dmFlags.value_or(game.dmFlags);
    return game;
}

// The add-in names its settings file in the error of LoadData when it cannot use it (Path/File
// access error). A file that cannot be read as settings, by the rules that the add-in and
// the launcher share, is then the user's to set aside, as a damaged one of the launcher's.
std::optional<DamagedSettingsError> DamagedAddinSettings(const MemberError &error)
{
    constexpr int kPathFileAccessError = 75;
    const QString file = AddinSettingsFile();
    if (error.number() == kPathFileAccessError &&
        KorvaleAddin::SettingsFile::Read(file).fault != KorvaleAddin::SettingsFile::Fault::None)
        return DamagedSettingsError(file, error.message());
    return std::nullopt;
}

} // namespace

LauncherSession::LauncherSession(const LauncherOptions &options, QWidget &surface,
                                 AddinHost::AnswerMessages answer)
    : m_game(GameSettingsFor(options, m_settings.Game())), m_page(options.plugin, surface, answer)
{
    EnterGameFolder(m_game.folder);
    ReadAddinProperties();
    m_page.SetModFolders(ModFolders());
    LoadData();
    m_shownMod = m_page.ModFolder();
    m_rosterRead = m_page.Roster();
    RefuseSavedModOutsideTheGame();
    if (options.mod) {
        ShowMod(*options.mod);
        m_refusedSavedMod.clear(); // the command line chose another
    }
    for (const PanelSetting &setting : options.panel)
        m_page.ApplyPanelSetting(setting);
}

// The add-in refuses saved properties that are not its own; only the launcher's damaged
// settings can give it such.
void LauncherSession::ReadAddinProperties()
{
    const QByteArray saved = m_settings.AddinProperties();
    try {
        m_page.ReadProperties(saved);
    } catch (const LauncherError &) {
        throw m_settings.AddinPropertiesDamaged();
    }
}

// A mod folder saved before the launcher checked it, in the add-in's properties or its
// settings, may lead out of the game: none is chosen instead, and no roster is shown, so
// that none is ever written there. No mod folder at all is the launch's to refuse.
void LauncherSession::RefuseSavedModOutsideTheGame()
{
    const QString saved = m_page.ModFolder();
    if (saved.isEmpty() || IsModFolderName(saved))
        return;
    m_page.SetModFolder(QString());
    m_page.ClearRoster();
    m_shownMod.clear();
    m_rosterRead.clear();
    m_refusedSavedMod = Texts::tr("The saved mod folder '%1' is not one of the subfolders of the "
                                  "game folder '%2' and was not used. Choose a mod folder in the "
                                  "list (--mod on the command line).")
                            .arg(saved, m_game.folder);
}

void LauncherSession::LoadData()
{
    try {
        m_page.LoadData();
    } catch (const MemberError &e) {
        if (const std::optional<DamagedSettingsError> damaged = DamagedAddinSettings(e))
            throw *damaged;
        throw;
    }
}

void LauncherSession::SetGame(const GameSettings &game)
{
    const QString folder = m_game.folder;
    m_game = game;
    m_game.folder = folder;
}

void LauncherSession::ChangeGameFolder(const QString &folder)
{
    EnterGameFolder(QFileInfo(folder).absoluteFilePath());
    m_page.SetModFolders(ModFolders());
    ReloadRoster();
}

void LauncherSession::EnterGameFolder(const QString &folder)
{
    if (!QDir::setCurrent(folder))
        throw LauncherError(Texts::tr("The game folder '%1' was not found. Choose the game's "
                                      "folder under Game folder (--game-dir on the command "
                                      "line).")
                                .arg(folder));
    m_game.folder = folder;
}

QStringList LauncherSession::ModFolders() const
{
    return QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void LauncherSession::CheckModFolder(const QString &mod) const
{
    // An empty mod folder would put the roster file in the root folder.
    if (mod.isEmpty())
        throw LauncherError(Texts::tr("No mod folder is chosen. Choose one in the mod folder "
                                      "list (--mod on the command line)."));
    if (!IsModFolderName(mod) || !QFileInfo(QDir::current().filePath(mod)).isDir())
        throw LauncherError(Texts::tr("There is no mod folder '%1' in the game folder '%2'. "
                                      "Choose one of its subfolders.")
                                .arg(mod, m_game.folder));
}

void LauncherSession::ShowMod(const QString &mod)
{
    CheckModFolder(mod);
    m_page.SetModFolder(mod);
    if (mod != m_shownMod)
        ReloadRoster();
}

// LoadData has listed the roster of the mod folder it loaded; another mod brings its own.
// Until it is read, the list shows no roster that may be written anywhere.
void LauncherSession::ReloadRoster()
{
    m_shownMod.clear();
    m_page.ReloadRoster();
    m_shownMod = m_page.ModFolder();
    m_rosterRead = m_page.Roster();
}

void LauncherSession::KeepRoster()
{
    if (m_shownMod.isEmpty() || m_page.Roster() == m_rosterRead)
        return;
    m_page.WriteRoster(m_shownMod);
    m_rosterRead = m_page.Roster();
}

void LauncherSession::Save()
{
    m_page.SaveData();
    m_settings.SetAddinProperties(m_page.WriteProperties());
    m_settings.SetGame(m_game);
    m_settings.Save();
}

LaunchPlan LauncherSession::Plan()
{
    return MakeLaunchPlan(m_page.Contributions(), m_game);
}

// Mods come from strangers: a link among its files would have the launch write over any
// file of the user's, a pipe would never take the text.
void LauncherSession::CheckLaunchFiles(const QString &modPath) const
{
    for (const char *name : {kRosterFileName, kServerConfigFileName}) {
        const QString file = QDir(modPath).filePath(QLatin1String(name));
        const QString refusal = KorvaleAddin::PlainFile::Refusal(file);
        if (!refusal.isEmpty())
            throw LauncherError(Texts::tr("The launch wrote nothing: '%1' is not a file of the "
                                          "mod folder (%2). Remove it, or choose another mod "
                                          "folder.")
                                    .arg(file, refusal));
    }
}

PreparedLaunch LauncherSession::PrepareLaunch()
{
    // Checked before anything is saved or written.
    CheckMapName(m_game.map);
    const QString mod = m_page.ModFolder();
    CheckModFolder(mod);
    const QString modPath = ModFolderPath(m_game.folder, mod);
    // A roster that could not be read is read again rather than written over with the
    // empty list; it fails the launch as it failed before.
    if (mod != m_shownMod)
        ReloadRoster();
    CheckLaunchFiles(modPath);
    Save();
    m_page.StartGame();
    m_rosterRead = m_page.Roster();
    PreparedLaunch launch{m_page.Contributions(), {}};
    launch.plan = MakeLaunchPlan(launch.texts, m_game);
    return launch;
}

} // namespace KorvaleLauncher
