/*
 * Shows modal boxes and dialogs, or, when nobody is there to answer, logs their text and returns
 * at once. Both entry points ask UnansweredMessages::Take() first and open nothing if it returns
 * true. Live collectors form a stack linked through m_outer, and a text goes only to the one on
 * top, g_innermost.
 */
#include "MessageBox.h"

#include <KorvaleAddin/ControlHosting.h>

#include "AmbientFont.h"
#include "common/Platform.h"

#include <QDialog>
#include <QMessageBox>
#include <utility>

namespace KorvaleAddin {

namespace {

MessageAnswering g_answering = MessageAnswering::ByUser;
UnansweredMessages *g_innermost = nullptr;

struct ButtonSet
{
    // What the box offers, and the answer used both for an unattended box and for one closed with
    // no button clicked.
    QMessageBox::StandardButtons buttons;
    MsgBoxResult closedWithoutButton;
};

ButtonSet ButtonSetOf(MsgBoxButtons buttons)
{
    switch (buttons) {
    case MsgBoxButtons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, MsgBoxResult::Cancel};
    case MsgBoxButtons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, MsgBoxResult::No};
    case MsgBoxButtons::Ok:
        break;
    }
    return {QMessageBox::Ok, MsgBoxResult::Ok};
}

} // namespace

MsgBoxResult ShowMessageBox(QWidget *parent, const QString &text, MsgBoxButtons buttons,
                            MsgBoxIcon icon, const QString &title)
{
    const ButtonSet set = ButtonSetOf(buttons);
    if (UnansweredMessages::Take(text))
        return set.closedWithoutButton;
    QMessageBox box(icon == MsgBoxIcon::Question ? QMessageBox::Question : QMessageBox::Information,
                    title.isEmpty() ? Platform::ComponentTitle() : title, text, set.buttons,
                    parent);
    // Names, paths and error descriptions are shown as written: left to guess, the box
    // takes "<b>Bold</b>" or "Q&lt;3" for markup and folds the CR LF into a space.
    box.setTextFormat(Qt::PlainText);
    TakeOpenerFont(box);
    // Recorded before exec() blocks, so a box opened meanwhile is listed after this one.
    UnansweredMessages::TakeShown(text);
    box.exec();
    // With no button clicked, standardButton() gives NoButton, which lands in default.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MsgBoxResult::Ok;
    case QMessageBox::Cancel:
        return MsgBoxResult::Cancel;
    case QMessageBox::Yes:
        return MsgBoxResult::Yes;
    case QMessageBox::No:
        return MsgBoxResult::No;
    default:
        return set.closedWithoutButton;
    }
}

void ShowModal(QDialog &dialog)
{
    if (!UnansweredMessages::Take(
            UnansweredMessages::tr("The dialog '%1' needs a user to answer it")
                .arg(dialog.windowTitle())))
        dialog.exec();
}

void SetMessageAnswering(MessageAnswering answering)
{
    g_answering = answering;
}

// Pushes this collector: with A alive, creating B sets B's m_outer to A and g_innermost to B.
UnansweredMessages::UnansweredMessages() : m_outer(std::exchange(g_innermost, this)) {}

// Pops by restoring the outer collector, so collectors must be destroyed in reverse order of
// creation, as nested scopes do.
UnansweredMessages::~UnansweredMessages()
{
    g_innermost = m_outer;
}

bool UnansweredMessages::Take(const QString &text)
{
    if (g_answering != MessageAnswering::Unattended)
        return false;
    // Logged even when no collector is alive to keep the text.
    qWarning("KorvaleAddin: not shown, as nobody answers: %s", qUtf8Printable(text));
    if (g_innermost)
        g_innermost->m_texts.append(text);
    return true;
}

void UnansweredMessages::TakeShown(const QString &text)
{
    if (g_innermost)
        g_innermost->m_shown.append(text);
}

} // namespace KorvaleAddin
