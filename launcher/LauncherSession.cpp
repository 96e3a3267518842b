#include "LauncherSession.h"

#include "LauncherError.h"
#include "WholeFile.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QWidget>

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

void WriteServerConfig(const LaunchPlan &plan)
{
    // The game reads 8-bit text; the add-in's texts and the checked map name are ASCII.
    const QString failure = ReplaceFile(plan.serverConfigFile, plan.serverConfig.toLatin1());
    if (!failure.isEmpty())
        throw LauncherError(Texts::tr("Cannot write the server configuration '%1': %2. Check "
                                      "that the mod folder is writable and the disk is not full.")
                                .arg(plan.serverConfigFile, failure));
}

} // namespace

LauncherSession::LauncherSession(const LauncherOptions &options, QWidget &surface,
                                 AddinHost::AnswerMessages answer)
    : m_game(GameSettingsFor(options, m_settings.Game())), m_host(options.plugin, surface, answer)
{
    EnterGameFolder(m_game.folder);
    const QStringList folders = ModFolders();
    ReadAddinProperties();
    FillModFolders(folders);
    LoadData();
    if (options.mod)
        SelectMod(*options.mod, folders);
    ApplyPanelSettings(options.panel);
}

// The add-in refuses saved properties that are not its own; only the launcher's damaged
// settings can give it such.
void LauncherSession::ReadAddinProperties()
{
    const QByteArray saved = m_settings.AddinProperties();
    try {
        m_host.ReadProperties(saved);
    } catch (const LauncherError &) {
        throw m_settings.AddinPropertiesDamaged();
    }
}

// The add-in judges its settings file itself and names it in the error of LoadData when it
// cannot use it (Path/File access error); that file is then the user's to set aside, as a
// damaged one of the launcher's.
void LauncherSession::LoadData()
{
    constexpr int kPathFileAccessError = 75;
    try {
        m_host.Call(QStringLiteral("LoadData"));
    } catch (const MemberError &e) {
        const QString file = AddinSettingsFile();
        if (e.number() == kPathFileAccessError &&
            e.description().contains(QLatin1Char('\'') + file + QLatin1Char('\'')) &&
            QFileInfo::exists(file))
            throw DamagedSettingsError(file, e.message());
        throw;
    }
}

void LauncherSession::ChangeGameFolder(const QString &folder)
{
    EnterGameFolder(QFileInfo(folder).absoluteFilePath());
    FillModFolders(ModFolders());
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

// Clear empties the mod folder's text along with the list, so it is put back after.
void LauncherSession::FillModFolders(const QStringList &folders)
{
    const QVariant modDir = m_host.Get(QStringLiteral("MODDir"));
    m_host.Call(QStringLiteral("Clear"));
    for (const QString &folder : folders)
        m_host.Call(QStringLiteral("AddItem"), {folder});
    m_host.Let(Page(), QStringLiteral("MODDir"), modDir);
}

void LauncherSession::SelectMod(const QString &mod, const QStringList &folders)
{
    if (!folders.contains(mod))
        throw LauncherError(Texts::tr("There is no mod folder '%1' in the game folder '%2'. "
                                      "Choose one of its subfolders.")
                                .arg(mod, m_game.folder));
    if (m_host.Get(QStringLiteral("MODDir")).toString() == mod)
        return;
    m_host.Let(Page(), QStringLiteral("MODDir"), mod);
    ReloadRoster();
}

// LoadData has listed the roster of the mod folder it loaded; another mod brings its own.
void LauncherSession::ReloadRoster()
{
    Control<QListWidget>(QStringLiteral("lstBots")).clear();
    m_host.Call(QStringLiteral("LoadBotNames"));
    m_host.Call(QStringLiteral("SetButtons"));
}

// The panel's controls are found by name: check boxes and the skill slider are plain Qt
// widgets, and the number box takes its value through a member call.
void LauncherSession::ApplyPanelSettings(const QList<PanelSetting> &settings)
{
    for (const PanelSetting &setting : settings) {
        auto &control = Control<QWidget>(setting.control);
        if (auto *box = qobject_cast<QAbstractButton *>(&control))
            box->setChecked(setting.value != 0);
        else if (auto *slider = qobject_cast<QAbstractSlider *>(&control))
            slider->setValue(setting.value);
        else
            m_host.Let(control, QStringLiteral("Value"), QString::number(setting.value));
    }
}

template <typename Widget> Widget &LauncherSession::Control(const QString &name) const
{
    auto *control = Page().findChild<Widget *>(name);
    if (!control)
        throw LauncherError(Texts::tr("the add-in has no control %1").arg(name));
    return *control;
}

void LauncherSession::Save()
{
    m_host.Call(QStringLiteral("SaveData"));
    m_settings.SetAddinProperties(m_host.WriteProperties());
    m_settings.SetGame(m_game);
    m_settings.Save();
}

AddinContributions LauncherSession::Texts()
{
    return {m_host.Call(QStringLiteral("ComLineBeforeMap")).toString(),
            m_host.Call(QStringLiteral("ComLineAfterMap")).toString(),
            m_host.Call(QStringLiteral("ServerCFGFileBeforeMap")).toString(),
            m_host.Call(QStringLiteral("ServerCFGFileAfterMap")).toString(),
            m_host.Call(QStringLiteral("DMFlags")).toDouble(),
            m_host.Get(QStringLiteral("MODDir")).toString()};
}

LaunchPlan LauncherSession::Plan()
{
    return MakeLaunchPlan(Texts(), m_game);
}

PreparedLaunch LauncherSession::PrepareLaunch()
{
    // Checked before anything is saved or written; an empty mod folder would put the
    // roster file in the root folder.
    CheckMapName(m_game.map);
    const QString mod = m_host.Get(QStringLiteral("MODDir")).toString();
    if (mod.isEmpty())
        throw LauncherError(Texts::tr("No mod folder is chosen. Choose one in the mod folder "
                                      "list (--mod on the command line)."));
    const QString modPath = ModFolderPath(m_game.folder, mod);
    if (!QFileInfo(modPath).isDir())
        throw LauncherError(Texts::tr("The mod folder '%1' is not there any more. Choose "
                                      "another mod folder, or put it back.")
                                .arg(modPath));
    Save();
    m_host.Call(QStringLiteral("StartGame"));
    PreparedLaunch launch{Texts(), {}};
    launch.plan = MakeLaunchPlan(launch.texts, m_game);
    WriteServerConfig(launch.plan);
    return launch;
}

} // namespace KorvaleLauncher
