#include "RosterCommands.h"

#include "BotRecord.h"
#include "RosterFile.h"
#include "common/StandardErrors.h"
#include "common/TextFile.h"
#include "hosting/MessageBox.h"
#include "widgets/ListBox.h"

#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/Globals.h>

#include <QAbstractButton>

namespace KorvaleAddin {

RosterCommands::RosterCommands(QWidget &page, ListBox &list, QAbstractButton &add,
                               QAbstractButton &remove, QAbstractButton &edit, Editor editor,
                               QObject *parent)
    : QObject(parent), m_page(page), m_list(list), m_remove(remove), m_edit(edit),
      m_editor(std::move(editor))
{
    // Edit and Remove trap their own errors; Add and the double-click pass theirs to their
    // caller, which for a user's action is Qt's event loop: an exception must never reach
    // it, so the user is shown the error instead.
    connect(&add, &QAbstractButton::clicked, this, [this] { ShowingErrors(&RosterCommands::Add); });
    connect(&edit, &QAbstractButton::clicked, this, &RosterCommands::Edit);
    connect(&remove, &QAbstractButton::clicked, this, &RosterCommands::Remove);
    connect(&m_list, &ListBox::listIndexChanged, this, &RosterCommands::SetButtons);
    connect(&m_list, &ListBox::itemDoubleClicked, this,
            [this] { ShowingErrors(&RosterCommands::EditSelected); });
}

void RosterCommands::SetButtons()
{
    const bool selected = m_list.ListIndex() >= 0;
    m_edit.setEnabled(selected);
    m_remove.setEnabled(selected);
}

void RosterCommands::Add()
{
    Globals::EditBotLine = BotRecord::Proposed(m_list.ListCount());
    Globals::EditCancelled = false;
    m_editor();
    if (!Globals::EditCancelled)
        m_list.AddItem(Globals::EditBotLine);
    SetButtons();
}

void RosterCommands::Edit()
{
    TrapErrorsThenSetButtons(&RosterCommands::EditSelected);
}

void RosterCommands::TrapErrorsThenSetButtons(void (RosterCommands::*command)())
{
    try {
        (this->*command)();
    } catch (const Error &) {
        // Whatever failed on the way, the buttons are re-evaluated below.
    }
    SetButtons();
}

void RosterCommands::EditSelected()
{
    const int index = m_list.ListIndex();
    if (index < 0)
        return;
    Globals::EditBotLine = m_list.List(index);
    // Cleared first, as Add does: a cancelled edit must leave the entry as it was, even
    // when the editor left a half-edited record in the buffer.
    Globals::EditCancelled = false;
    m_editor();
    if (!Globals::EditCancelled && index < m_list.ListCount())
        m_list.SetList(index, Globals::EditBotLine);
}

void RosterCommands::Remove()
{
    TrapErrorsThenSetButtons(&RosterCommands::RemoveSelected);
}

void RosterCommands::RemoveSelected()
{
    const int index = m_list.ListIndex();
    if (index < 0)
        return;
    Globals::EditBotLine = m_list.List(index);
    const QString question = tr("Remove bot '%1'\r\nAre you sure?").arg(Globals::GetBotField(0));
    if (ShowMessageBox(&m_page, question, MsgBoxButtons::YesNo, MsgBoxIcon::Question,
                       tr("Remove Bot?")) == MsgBoxResult::Yes)
        m_list.RemoveItem(index);
}

void RosterCommands::ShowingErrors(void (RosterCommands::*command)())
{
    try {
        (this->*command)();
    } catch (const Error &error) {
        ShowMessageBox(&m_page, error.description(), MsgBoxButtons::Ok, MsgBoxIcon::Information);
    }
}

void RosterCommands::AddBot(QString &bot)
{
    // Written as "?" they would be lost at the next load, while the list showed them.
    const QStringList notKept = TextFile::CharactersNotEncodable(bot);
    if (!notKept.isEmpty())
        throw StandardErrors::InvalidProcedureCall(
            QStringLiteral("The bot '%1' holds letters that the roster file cannot keep (%2): "
                           "it is written in code page Windows-%3")
                .arg(bot, notKept.join(u' '))
                .arg(TextFile::CodePage()));
    bot = BotRecord::Normalised(bot);
    m_list.AddItem(bot);
}

void RosterCommands::Load(const QString &modDir)
{
    m_list.AddItems(RosterFile::Read(modDir));
}

void RosterCommands::Write(const QString &modDir)
{
    QStringList records;
    records.reserve(m_list.ListCount());
    for (int i = 0; i < m_list.ListCount(); ++i)
        records.append(m_list.List(i));
    if (!RosterFile::Write(modDir, records)) {
        ShowMessageBox(&m_page, tr("Error writing '%1'").arg(QStringLiteral("botnames.cfg")),
                       MsgBoxButtons::Ok, MsgBoxIcon::Information);
    }
}

} // namespace KorvaleAddin
