/*
 * Blocks the caller in a nested event loop until the message is dismissed.
 */
#include "PlainMessageBox.h"

namespace KorvaleLauncher {

void ShowPlainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                      const QString &text)
{
    // The parent may be null, as when main() reports a failed start.
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace KorvaleLauncher
