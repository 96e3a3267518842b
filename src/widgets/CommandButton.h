#pragma once

#include <QPushButton>

class QShortcut;

namespace KorvaleAddin {

/**
 * A push button as the platform has it in forms and dialogs.
 *
 * It is never a default button, so Enter in another control of a dialog does not press
 * it; Enter or Space while it has the focus does. A button marked cancel is pressed by
 * the Escape key anywhere in its window. The click event is QAbstractButton::clicked.
 * @code
 * auto *cmdCancel = new CommandButton(QStringLiteral("&Cancel"), &dialog);
 * cmdCancel->SetCancel(true);
 * QObject::connect(cmdCancel, &CommandButton::clicked, &dialog, &QDialog::reject);
 * @endcode
 */
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(QWidget *parent = nullptr) : CommandButton(QString(), parent) {}
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);

    bool Cancel() const;
    void SetCancel(bool cancel);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QShortcut *m_escape;
};

} // namespace KorvaleAddin
