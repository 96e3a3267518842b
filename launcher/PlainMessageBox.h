#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace KorvaleLauncher {

/**
 * Shows a modal message box with an OK button and returns when it has closed.
 *
 * The text is shown as written: paths, map names, command lines and error descriptions
 * may hold '<' or '&', which a box left to guess would take for markup.
 * @code
 * ShowPlainMessage(this, QMessageBox::Warning, windowTitle(), error.message());
 * @endcode
 */
void ShowPlainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                      const QString &text);

} // namespace KorvaleLauncher
