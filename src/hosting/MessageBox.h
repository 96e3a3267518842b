#pragma once

#include <KorvaleAddin/MessageAnswering.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace KorvaleAddin {

enum class MsgBoxButtons { Ok, OkCancel, YesNo };
enum class MsgBoxIcon { Information, Question };
enum class MsgBoxResult { Ok, Cancel, Yes, No };

/**
 * Shows a modal message box and returns the button pressed.
 *
 * The text is shown as written, markup-like characters and line breaks (CR LF or LF)
 * included. The box takes the font of parent, the widget that opens it. An empty title
 * shows the library's title. Closing the box without a button (Escape) answers Cancel or
 * No where the box has one, else Ok.
 * @code
 * if (ShowMessageBox(this, "Remove bot 'Bot0'\r\nAre you sure?", MsgBoxButtons::YesNo,
 *                    MsgBoxIcon::Question, "Remove Bot?") == MsgBoxResult::Yes)
 *     lstBots->RemoveItem(lstBots->ListIndex());
 * @endcode
 */
MsgBoxResult ShowMessageBox(QWidget *parent, const QString &text, MsgBoxButtons buttons,
                            MsgBoxIcon icon, const QString &title = QString());

/// Shows dialog modally; returns when it has closed. Under MessageAnswering::Unattended it
/// is not shown and stays rejected.
void ShowModal(QDialog &dialog);

/**
 * Collects, while it lives, the texts of the message boxes that the user answered and of the
 * boxes and dialogs that nobody answered (MessageAnswering::Unattended); where collectors
 * nest, the innermost takes them. Used on the application's thread only, as the boxes are.
 * @code
 * UnansweredMessages unanswered;
 * control.StartGame();
 * if (!unanswered.Texts().isEmpty()) ...
 * @endcode
 */
class UnansweredMessages
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleAddin::UnansweredMessages)

public:
    UnansweredMessages();
    ~UnansweredMessages();
    UnansweredMessages(const UnansweredMessages &) = delete;
    UnansweredMessages &operator=(const UnansweredMessages &) = delete;

    /// The texts that nobody answered, in the order the boxes were opened.
    const QStringList &Texts() const { return m_texts; }
    /// The texts of the message boxes that the user answered, in the order they were shown.
    const QStringList &Shown() const { return m_shown; }

    /// Whether boxes go unanswered; if so, logs text and hands it to the innermost
    /// collector.
    static bool Take(const QString &text);
    /// Hands the text of a message box that the user is shown to the innermost collector.
    static void TakeShown(const QString &text);

private:
    QStringList m_texts;
    QStringList m_shown;
    UnansweredMessages *m_outer;
};

} // namespace KorvaleAddin
