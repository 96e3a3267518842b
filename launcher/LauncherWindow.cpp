#include "LauncherWindow.h"

#include "LaunchSteps.h"
#include "LauncherError.h"
#include "LauncherSettings.h"
#include "PlainMessageBox.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace KorvaleLauncher {

namespace {

const QString kTitle = QStringLiteral("Korvale Launcher");

template <typename Widget> Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The caption's accelerator reaches the field; a button, when given, sits beside it.
void AddRow(QFormLayout &form, const QString &caption, QLineEdit *field,
            QPushButton *button = nullptr)
{
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    if (button)
        row->addWidget(button);
    form.addRow(label, row);
}

QPushButton *Button(QDialogButtonBox &box, const char *name, const QString &caption,
                    QDialogButtonBox::ButtonRole role)
{
    return Named(box.addButton(caption, role), name);
}

// The add-in takes its container's font. Its page was laid out in fixed places for a
// narrow 8-point font; today's wider desktop fonts would have their captions clipped, so
// the page gets the desktop's font at that size, narrowed to that width. The launcher's
// own fields and buttons share it: one window, one font.
QWidget *PageArea(QWidget &window)
{
    QFont ambient = window.font();
    ambient.setPointSize(8);
    ambient.setStretch(80);
    window.setFont(ambient);
    return new QWidget(&window);
}

// A field at least as wide as its placeholder, which says what an empty field does.
void ShowWholePlaceholder(QLineEdit &field)
{
    constexpr int kTextMargins = 2 * 2; // the line edit's own, beside the text
    QStyleOptionFrame option;
    option.initFrom(&field);
    const QFontMetrics metrics = field.fontMetrics();
    const QSize text(metrics.horizontalAdvance(field.placeholderText()) + kTextMargins,
                     metrics.height());
    field.setMinimumWidth(
        field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &field).width());
}

bool SetAsideConfirmed(const DamagedSettingsError &damaged)
{
    QMessageBox box(QMessageBox::Warning, LauncherWindow::tr("Damaged settings file"),
                    damaged.message(), QMessageBox::Ok | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(LauncherWindow::tr("Set it aside to start with the default settings: "
                                              "it is renamed to end in .damaged and nothing is "
                                              "lost."));
    box.button(QMessageBox::Ok)->setText(LauncherWindow::tr("&Set Aside"));
    box.button(QMessageBox::Cancel)->setText(LauncherWindow::tr("&Quit"));
    return box.exec() == QMessageBox::Ok;
}

} // namespace

LauncherWindow::LauncherWindow(const LauncherOptions &options)
    : m_pageArea(PageArea(*this)),
      m_session(options, *m_pageArea, AddinHost::AnswerMessages::ByUser),
      m_gameFolder(Named(new QLineEdit(m_session.Game().folder, this), "txtGameDir")),
      m_executable(Named(new QLineEdit(m_session.Game().executable, this), "txtGameExe")),
      m_modArguments(Named(new QLineEdit(m_session.Game().modArguments, this), "txtModArgs")),
      m_map(Named(new QLineEdit(m_session.Game().map, this), "txtMap"))
{
    ShowGameFolder();
    m_executable->setPlaceholderText(tr("none: Launch shows the command line"));
    m_modArguments->setPlaceholderText(tr("none: the game starts its default mod"));
    for (QLineEdit *field : {m_executable, m_modArguments})
        ShowWholePlaceholder(*field);
    //: {mod} is written as it stands: it is replaced with the mod folder.
    m_modArguments->setToolTip(
        tr("The words that tell the game the mod folder; {mod} stands for it."));

    //: Chooses the game folder; its letter differs from the other Browse button's.
    auto *browseFolder = Named(new QPushButton(tr("&Browse..."), this), "cmdBrowseGameDir");
    //: Chooses the game's program; its letter differs from the other Browse button's.
    auto *browseExecutable = Named(new QPushButton(tr("Bro&wse..."), this), "cmdBrowseGameExe");
    connect(browseFolder, &QPushButton::clicked, this, &LauncherWindow::BrowseGameFolder);
    connect(browseExecutable, &QPushButton::clicked, this, &LauncherWindow::BrowseExecutable);
    connect(m_gameFolder, &QLineEdit::editingFinished, this, [this] {
        ChangeGameFolder(QDir::fromNativeSeparators(m_gameFolder->text().trimmed()));
    });
    // The add-in reads a roster only when told to. A mod chosen from the list or typed brings
    // its own, or a launch would write the last mod's roster into it.
    Addin().OnModFolderChosen(*this, [this](const QString &mod) { ChangeMod(mod); });
    // Long enough for the game to show itself, so that a double click starts it once.
    m_gameStarting.setSingleShot(true);
    m_gameStarting.setInterval(3000);

    auto *game = new QFormLayout;
    AddRow(*game, tr("Game &folder:"), m_gameFolder, browseFolder);
    AddRow(*game, tr("Game e&xecutable:"), m_executable, browseExecutable);
    AddRow(*game, tr("Mo&d arguments:"), m_modArguments);
    AddRow(*game, tr("&Map:"), m_map);

    auto *buttons = new QDialogButtonBox(this);
    connect(Button(*buttons, "cmdCommandLine", tr("Command l&ine"), QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &LauncherWindow::ShowCommandLine);
    connect(Button(*buttons, "cmdLaunch", tr("&Launch"), QDialogButtonBox::AcceptRole),
            &QPushButton::clicked, this, &LauncherWindow::Launch);
    connect(Button(*buttons, "cmdClose", tr("&Close"), QDialogButtonBox::RejectRole),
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
    if (m_gameStarting.isActive() || m_changing)
        return;
    TakeGameSettings();
    try {
        if (!ChangeMod(Addin().ModFolder())) // a mod folder typed but not yet taken
            return;
    } catch (const LauncherError &e) {
        Report(e);
        return;
    }
    const QScopedValueRollback launching(m_changing, true);
    try {
        const LaunchPlan plan = RunLaunch(m_session, LaunchEnd::GameStarted).plan;
        if (plan.program.isEmpty()) {
            ShowPlan(tr("No game executable is configured. The game would be run as:"), plan);
            return;
        }
        m_gameStarting.start();
    } catch (const LauncherError &e) {
        Report(e);
    }
}

void LauncherWindow::ShowCommandLine()
{
    TakeGameSettings();
    try {
        ShowPlan(tr("Launch would run:"), m_session.Plan());
    } catch (const LauncherError &e) {
        Report(e);
    }
}

void LauncherWindow::ChangeGameFolder(const QString &folder)
{
    if (m_changing || folder == m_session.Game().folder)
        return;
    const QScopedValueRollback changing(m_changing, true);
    try {
        if (RosterKeptOrDropped(tr("Change the game folder and lose the changes to the bot "
                                   "list of '%1'?")
                                    .arg(m_session.ShownMod())))
            m_session.ChangeGameFolder(folder);
        ShowGameFolder();
    } catch (const LauncherError &e) {
        // Put back first: the message box takes the focus, which would finish the edit again.
        ShowGameFolder();
        Report(e);
    }
}

bool LauncherWindow::ChangeMod(const QString &mod)
{
    if (mod == m_session.ShownMod())
        return true;
    if (m_changing)
        return false;
    const QScopedValueRollback changing(m_changing, true);
    try {
        m_session.CheckModFolder(mod);
        if (RosterKeptOrDropped(tr("Show '%1' and lose the changes to the bot list of '%2'?")
                                    .arg(mod, m_session.ShownMod()))) {
            m_session.ShowMod(mod);
            return true;
        }
    } catch (const LauncherError &e) {
        ShowShownMod();
        Report(e);
        return false;
    }
    ShowShownMod();
    return false;
}

// Asks the question, a yes-or-no one, when the roster cannot be written.
bool LauncherWindow::RosterKeptOrDropped(const QString &question)
{
    try {
        m_session.KeepRoster();
        return true;
    } catch (const LauncherError &e) {
        Report(e);
    }
    QMessageBox box(QMessageBox::Warning, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void LauncherWindow::ShowShownMod()
{
    if (m_session.ShownMod().isEmpty())
        return;
    try {
        Addin().SetModFolder(m_session.ShownMod());
    } catch (const LauncherError &e) {
        Report(e);
    }
}

void LauncherWindow::BrowseGameFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose the game folder"),
                                                             m_session.Game().folder);
    if (!folder.isEmpty())
        ChangeGameFolder(folder);
}

void LauncherWindow::BrowseExecutable()
{
    const QString current = m_executable->text().trimmed();
    const QString program =
        QFileDialog::getOpenFileName(this, tr("Choose the game's program"),
                                     current.isEmpty() ? m_session.Game().folder : current);
    if (!program.isEmpty())
        m_executable->setText(QDir::toNativeSeparators(program));
}

void LauncherWindow::closeEvent(QCloseEvent *event)
{
    TakeGameSettings();
    if (!RosterKeptOrDropped(
            tr("Close and lose the changes to the bot list of '%1'?").arg(m_session.ShownMod()))) {
        event->ignore();
        return;
    }
    try {
        m_session.Save();
    } catch (const LauncherError &e) {
        Report(e);
    }
    event->accept();
}

void LauncherWindow::TakeGameSettings()
{
    GameSettings game = m_session.Game();
    game.executable = m_executable->text().trimmed();
    game.modArguments = m_modArguments->text().trimmed();
    game.map = m_map->text().trimmed();
    m_session.SetGame(game);
}

void LauncherWindow::ShowGameFolder()
{
    // In the system's own form, as a user types and reads paths there.
    const QString folder = QDir::toNativeSeparators(m_session.Game().folder);
    m_gameFolder->setText(folder);
    setWindowTitle(QStringLiteral("%1 - %2").arg(kTitle, folder));
}

void LauncherWindow::ShowPlan(const QString &heading, const LaunchPlan &plan)
{
    const ShownPlan shown = Shown(plan);
    ShowPlainMessage(
        this, QMessageBox::Information, tr("Command line"),
        //: %1 says what is shown, %2 is the command line, %3 the server configuration file and
        //: %4 its text.
        tr("%1\n\n%2\n\nwith %3:\n\n%4")
            .arg(heading, shown.commandLine, shown.serverConfigFile, shown.serverConfig));
}

void LauncherWindow::ShowError(const QString &message)
{
    ShowPlainMessage(this, QMessageBox::Warning, kTitle, message);
}

// What the add-in said in a message box of its own, the user has read already.
void LauncherWindow::Report(const LauncherError &error)
{
    const auto *shown = dynamic_cast<const AddinMessage *>(&error);
    if (!shown || !shown->seen())
        ShowError(error.message());
}

std::unique_ptr<LauncherWindow> OpenLauncherWindow(const LauncherOptions &options)
{
    // One damaged file at a time: the launcher's and the add-in's may both be.
    for (;;) {
        try {
            auto window = std::make_unique<LauncherWindow>(options);
            window->show();
            if (!window->m_session.RefusedSavedMod().isEmpty())
                window->ShowError(window->m_session.RefusedSavedMod());
            return window;
        } catch (const DamagedSettingsError &damaged) {
            if (!SetAsideConfirmed(damaged))
                throw;
            SetAsideDamagedFile(damaged.file());
        }
    }
}

} // namespace KorvaleLauncher
