#pragma once

#include "LauncherSession.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QLineEdit;

namespace KorvaleLauncher {

class LauncherError;
struct LaunchPlan;

/**
 * The launcher's window: the add-in's page over the game's settings (its folder and
 * program, each with a Browse button, the words that pass the mod folder, the map), with
 * "Command line", "Launch" and "Close". The add-in saves its data when the window closes
 * and at each launch. Choosing another game folder refills the add-in's mod-folder list;
 * choosing or typing another mod folder shows its roster. The roster shown is written
 * back before another mod or game folder is shown and when the window closes, when the
 * user has changed it; where it cannot be, the user chooses to go on without it or to
 * stay. A second Launch while the game is starting is ignored.
 *
 * Launch runs the game (RunLaunch); with no program it shows what it would run. Failures
 * are shown in a message box that names the file or program concerned and what to do.
 */
class LauncherWindow : public QWidget
{
    Q_OBJECT

public:
    /// Throws LauncherError when the session cannot start.
    explicit LauncherWindow(const LauncherOptions &options);

    const AddinPage &Addin() const { return m_session.Page(); }
    AddinPage &Addin() { return m_session.Page(); }
    QWidget &Page() const { return Addin().Widget(); }

    void Launch();
    void ShowCommandLine();
    /// Enters folder as the game folder; an error is shown and the folder kept.
    void ChangeGameFolder(const QString &folder);
    /// Shows mod's roster; an error is shown and the mod shown before kept. Returns whether
    /// mod is shown.
    bool ChangeMod(const QString &mod);
    void BrowseGameFolder();
    void BrowseExecutable();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool RosterKeptOrDropped(const QString &question);
    void ShowShownMod();
    void TakeGameSettings();
    void ShowGameFolder();
    void ShowPlan(const QString &heading, const LaunchPlan &plan);
    void ShowError(const QString &message);
    void Report(const LauncherError &error);

    friend std::unique_ptr<LauncherWindow> OpenLauncherWindow(const LauncherOptions &options);

    QWidget *m_pageArea;
    LauncherSession m_session;
    bool m_changing = false; // a message box ends the edit that changes the folder again
    QTimer m_gameStarting;
    QLineEdit *m_gameFolder;
    QLineEdit *m_executable;
    QLineEdit *m_modArguments;
    QLineEdit *m_map;
};

/**
 * The window for options, shown. A damaged settings file is never written over: the user is
 * asked whether to set it aside (SetAsideDamagedFile) and go on with the defaults;
 * declined, the DamagedSettingsError is thrown. A saved mod folder that was not used is
 * named in a message. Throws LauncherError as the window does.
 */
std::unique_ptr<LauncherWindow> OpenLauncherWindow(const LauncherOptions &options);

} // namespace KorvaleLauncher
