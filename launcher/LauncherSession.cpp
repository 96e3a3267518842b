#include "LauncherSession.h"

#include "LauncherError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

// A settings file of the add-in that cannot be read as settings is the user's to set aside,
// as a damaged one of the launcher's; the add-in names it when LoadData fails on it. Without
// a mod folder, LoadData loads the options and then refuses the roster, which has no folder
// to be read from: no mod is chosen then, and the launch asks for one.
void LauncherSession::LoadData()
{
    try {
        m_page.LoadData();
    } catch (const MemberError &e) {
        const QString damaged = m_page.DamagedSettingsFile();
        if (!damaged.isEmpty())
            throw DamagedSettingsError(damaged, e.message());
        if (!RosterRefusedForWantOfAModFolder(e))
            throw;
    }
}

// Whether LoadData failed at its last step, the roster, for want of a mod folder, rather than
// at an option, which would leave the options after it unread: that step alone, without a
// mod folder, fails alike.
bool LauncherSession::RosterRefusedForWantOfAModFolder(const MemberError &loading)
{
    if (!m_page.ModFolder().isEmpty())
        return false;
    try {
        m_page.ReloadRoster();
    } catch (const MemberError &reading) {
        return reading.message() == loading.message();
    }
    return false;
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
// Until it is read, the list shows no roster that may be written anywhere. Without a mod
// folder there is none to read.
void LauncherSession::ReloadRoster()
{
    m_shownMod.clear();
    if (m_page.ModFolder().isEmpty())
        m_page.ClearRoster();
    else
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

void LauncherSession::LetAddinWriteFiles()
{
    m_page.StartGame();
    m_rosterRead = m_page.Roster();
}

} // namespace KorvaleLauncher
