#include "LauncherSession.h"

#include "LauncherError.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDir>
#include <QListWidget>
#include <QSaveFile>
#include <QWidget>

namespace KorvaleLauncher {

namespace {

GameSettings GameSettingsFor(const LauncherOptions &options, GameSettings game)
{
    if (!options.gameDir.isEmpty())
        game.folder = options.gameDir;
    if (game.folder.isEmpty())
        game.folder = QDir::currentPath();
    game.executable = options.gameExe.value_or(game.executable);
    game.map = options.map.value_or(game.map);
    game.dmFlags = options.dmFlags.value_or(game.dmFlags);
    return game;
}

void WriteServerConfig(const QString &text)
{
    QSaveFile file(QDir::current().filePath(QLatin1String(kServerConfigFileName)));
    // The game reads 8-bit text; the add-in's texts and the checked map name are ASCII.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0 || !file.commit())
        throw LauncherError(
            QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

LauncherSession::LauncherSession(const LauncherOptions &options, QWidget &surface,
                                 AddinHost::AnswerMessages answer)
    : m_game(GameSettingsFor(options, m_settings.Game())), m_host(options.plugin, surface, answer)
{
    EnterGameFolder();
    const QStringList folders =
        QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    m_host.ReadProperties(m_settings.AddinProperties());
    FillModFolders(folders);
    m_host.Call(QStringLiteral("LoadData"));
    if (options.mod)
        SelectMod(*options.mod, folders);
    ApplyPanelSettings(options.panel);
}

void LauncherSession::EnterGameFolder()
{
    if (!QDir::setCurrent(m_game.folder))
        throw LauncherError(QStringLiteral("no game folder %1").arg(m_game.folder));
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

// LoadData has listed the roster of the mod folder it loaded; another mod brings its own.
void LauncherSession::SelectMod(const QString &mod, const QStringList &folders)
{
    if (!folders.contains(mod))
        throw LauncherError(
            QStringLiteral("no mod folder '%1' in the game folder %2").arg(mod, m_game.folder));
    if (m_host.Get(QStringLiteral("MODDir")).toString() == mod)
        return;
    m_host.Let(Page(), QStringLiteral("MODDir"), mod);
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
        throw LauncherError(QStringLiteral("the add-in has no control %1").arg(name));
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
            m_host.Call(QStringLiteral("DMFlags")).toDouble()};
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
    if (m_host.Get(QStringLiteral("MODDir")).toString().isEmpty())
        throw LauncherError(QStringLiteral("no mod folder is chosen"));
    Save();
    m_host.Call(QStringLiteral("StartGame"));
    PreparedLaunch launch{Texts(), {}};
    launch.plan = MakeLaunchPlan(launch.texts, m_game);
    WriteServerConfig(launch.plan.serverConfig);
    return launch;
}

} // namespace KorvaleLauncher
