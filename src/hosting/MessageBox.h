#pragma once

#include <QString>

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

/// Shows dialog modally; returns when it has closed.
void ShowModal(QDialog &dialog);

} // namespace KorvaleAddin
