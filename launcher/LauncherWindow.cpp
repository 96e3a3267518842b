#include "LauncherWindow.h"

#include "LauncherError.h"
#include "PlainMessageBox.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace KorvaleLauncher {

namespace {

QLineEdit *Field(const char *name, const QString &text, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QPushButton *Button(QDialogButtonBox &box, const char *name, const QString &caption,
                    QDialogButtonBox::ButtonRole role)
{
    QPushButton *button = box.addButton(caption, role);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The add-in takes its container's font. Its page was laid out in fixed places for a
// narrow 8-point font; today's wider desktop fonts would have their captions clipped, so
// the page gets the desktop's font at that size, narrowed to that width.
QWidget *PageArea(QWidget &window)
{
    auto *area = new QWidget(&window);
    QFont ambient = area->font();
    ambient.setPointSize(8);
    ambient.setStretch(80);
    area->setFont(ambient);
    return area;
}

} // namespace

LauncherWindow::LauncherWindow(const LauncherOptions &options)
    : m_pageArea(PageArea(*this)),
      m_session(options, *m_pageArea, AddinHost::AnswerMessages::ByUser),
      m_executable(Field("txtGameExe", m_session.Game().executable, this)),
      m_map(Field("txtMap", m_session.Game().map, this))
{
    setWindowTitle(
        QStringLiteral("Korvale Launcher - %1").arg(QFileInfo(m_session.Game().folder).fileName()));
    m_executable->setPlaceholderText(QStringLiteral("none: Launch shows the command line"));

    auto *game = new QFormLayout;
    game->addRow(QStringLiteral("Game &executable:"), m_executable);
    game->addRow(QStringLiteral("&Map:"), m_map);

    auto *buttons = new QDialogButtonBox(this);
    connect(Button(*buttons, "cmdCommandLine", QStringLiteral("Command &line"),
                   QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &LauncherWindow::ShowCommandLine);
    connect(Button(*buttons, "cmdLaunch", QStringLiteral("&Launch"), QDialogButtonBox::AcceptRole),
            &QPushButton::clicked, this, &LauncherWindow::Launch);
    connect(Button(*buttons, "cmdClose", QStringLiteral("&Close"), QDialogButtonBox::RejectRole),
            &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pageArea);
    layout->addLayout(game);
    layout->addWidget(buttons);
    // The add-in's page keeps its own size, so the window does too.
    m_pageArea->setFixedSize(Page().sizeHint());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LauncherWindow::Launch()
{
    TakeGameSettings();
    try {
        const LaunchPlan plan = m_session.PrepareLaunch().plan;
        if (plan.program.isEmpty()) {
            ShowPlan(QStringLiteral("No game executable is configured. The game would be run as:"),
                     plan);
            return;
        }
        if (!QProcess::startDetached(plan.program, plan.arguments, QDir::currentPath()))
            throw LauncherError(QStringLiteral("cannot start %1").arg(plan.program));
    } catch (const LauncherError &e) {
        ShowError(e.message());
    }
}

void LauncherWindow::ShowCommandLine()
{
    TakeGameSettings();
    try {
        ShowPlan(QStringLiteral("Launch would run:"), m_session.Plan());
    } catch (const LauncherError &e) {
        ShowError(e.message());
    }
}

void LauncherWindow::closeEvent(QCloseEvent *event)
{
    TakeGameSettings();
    try {
        m_session.Save();
    } catch (const LauncherError &e) {
        ShowError(e.message());
    }
    event->accept();
}

void LauncherWindow::TakeGameSettings()
{
    m_session.Game().executable = m_executable->text().trimmed();
    m_session.Game().map = m_map->text().trimmed();
}

void LauncherWindow::ShowPlan(const QString &heading, const LaunchPlan &plan)
{
    QString serverConfig = plan.serverConfig;
    serverConfig.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("Command line"),
                     QStringLiteral("%1\n\n%2\n\nwith %3:\n\n%4")
                         .arg(heading, ShownCommandLine(plan), QLatin1String(kServerConfigFileName),
                              serverConfig));
}

void LauncherWindow::ShowError(const QString &message)
{
    ShowPlainMessage(this, QMessageBox::Warning, windowTitle(), message);
}

} // namespace KorvaleLauncher
