#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

namespace KorvaleAddin {

class ListBox;

/**
 * The roster commands of the add-in's "Bots" frame: Add, Edit (button or double-click)
 * and Remove on the roster list, the buttons' enabled states, and the roster file.
 *
 * One bot record goes to the editor through Globals::EditBotLine and comes back the same
 * way; the editor sets Globals::EditCancelled when the user cancels. The editor itself is
 * handed in, so the roster knows nothing of the dialog that edits a record. Its message
 * boxes open from page, the form that holds the list, and show page's font.
 * @code
 * auto *roster = new RosterCommands(*this, *lstBots, *cmdAddBot, *cmdRemoveBot, *cmdEditBot,
 *                                   [this] { frmEditBot dialog(this); ShowModal(dialog); },
 *                                   this);
 * roster->Load("Talmire");
 * @endcode
 */
class RosterCommands : public QObject
{
    Q_OBJECT

public:
    using Editor = std::function<void()>;

    RosterCommands(QWidget &page, ListBox &list, QAbstractButton &add, QAbstractButton &remove,
                   QAbstractButton &edit, Editor editor, QObject *parent = nullptr);

    /// Enables Edit and Remove exactly while an entry is selected.
    void SetButtons();
    /// Proposes a new bot to the editor and appends it unless the user cancelled. An Error
    /// on the way reaches the caller; the list is left as it was.
    void Add();
    /// Edits the selected entry; then re-evaluates the buttons. Traps every Error.
    void Edit();
    /// Edits the selected entry (the double-click); nothing without a selection. An Error on
    /// the way reaches the caller.
    void EditSelected();
    /// Asks, then removes the selected entry; then re-evaluates the buttons. Traps every
    /// Error.
    void Remove();

    /// Normalises bot in place and appends it. Throws Error (InvalidProcedureCall), adding
    /// nothing, when it holds letters that the roster file cannot keep.
    void AddBot(QString &bot);
    /// Appends the records of the mod folder's roster file; nothing when there is none.
    /// Throws Error when the file exists but cannot be read, and for an empty mod folder
    /// (RosterFile::PathFor).
    void Load(const QString &modDir);
    /// Writes every entry to the mod folder's roster file (RosterFile::Write); a failure is
    /// shown to the user. An empty mod folder is no failure of the writing but the caller's:
    /// it throws Error (RosterFile::PathFor), and nothing is written.
    void Write(const QString &modDir);

private:
    void RemoveSelected();
    /// Runs command, trapping every Error, then re-evaluates the buttons (Edit, Remove).
    void TrapErrorsThenSetButtons(void (RosterCommands::*command)());
    /// Runs command for a user's action: an Error is shown to the user.
    void ShowingErrors(void (RosterCommands::*command)());

    QWidget &m_page;
    ListBox &m_list;
    QAbstractButton &m_remove;
    QAbstractButton &m_edit;
    Editor m_editor;
};

} // namespace KorvaleAddin
