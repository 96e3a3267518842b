#pragma once

#include "LauncherSession.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace KorvaleLauncher {

struct LaunchPlan;

/**
 * The launcher's window: the add-in's page over the game's executable and map, with
 * "Command line", "Launch" and "Close". The add-in saves its data when the window
 * closes and at each launch.
 *
 * Launch saves, lets the add-in write its files, writes the server configuration and runs
 * the game's executable directly (no shell) in the game folder; with no executable it
 * shows what it would run. Failures are shown in a message box.
 */
class LauncherWindow : public QWidget
{
    Q_OBJECT

public:
    /// Throws LauncherError when the session cannot start.
    explicit LauncherWindow(const LauncherOptions &options);

    QWidget &Page() const { return m_session.Page(); }

    void Launch();
    void ShowCommandLine();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void TakeGameSettings();
    void ShowPlan(const QString &heading, const LaunchPlan &plan);
    void ShowError(const QString &message);

    QWidget *m_pageArea;
    LauncherSession m_session;
    QLineEdit *m_executable;
    QLineEdit *m_map;
};

} // namespace KorvaleLauncher
