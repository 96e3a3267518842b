#pragma once

#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QLabel;

namespace KorvaleAddin::Testing {

/**
 * Runs an action on the next modal widget that the code under test shows, so that a test
 * can go through message boxes and modal dialogs shown for real with exec().
 *
 * Make the answerers before the code shows its modals; they take modals in the order
 * they were made, so a dialog's answerer made first and a message box's made second
 * answer a message box that the dialog opens. The action must close its modal. So that
 * a test can never hang, the test fails and the modal is closed when an action leaves
 * it open, and when a modal stays unanswered for the timeout; an answerer that answered
 * nothing fails the test too.
 * @code
 * ModalAnswerer answer([](QWidget &dialog) {
 *     dialog.findChild<QLineEdit *>("txtName")->setText("Bot7");
 *     dialog.findChild<QPushButton *>("cmdOK")->click();
 * });
 * ShowModal(editDialog);
 * EXPECT_TRUE(answer.Answered());
 * @endcode
 */
class ModalAnswerer
{
public:
    using Action = std::function<void(QWidget &modal)>;

    explicit ModalAnswerer(Action action,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    /// True once the action has run on a modal widget.
    bool Answered() const { return m_answered; }

private:
    friend class ModalWatch;
    void Answer(QWidget &modal);

    Action m_action;
    std::chrono::milliseconds m_timeout;
    QObject m_context; // ends a pending answer when the answerer goes
    bool m_answered = false;
};

/// What a message box showed.
struct MessageBoxSeen
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    /// How the label that shows the text reads it: as written, or as markup.
    Qt::TextFormat textFormat = Qt::AutoText;
    /// The font of the label that shows the text.
    QFont font;
};

/// The label in box that shows its text; nullptr when none does.
const QLabel *TextLabel(const QMessageBox &box);

/**
 * Answers the next modal, which must be a message box, by pressing button, and records
 * what the box showed.
 * @code
 * MessageBoxAnswerer answer(QMessageBox::Yes);
 * roster.Remove();
 * EXPECT_EQ(answer.Seen().title, "Remove Bot?");
 * @endcode
 */
class MessageBoxAnswerer : public ModalAnswerer
{
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton button);

    const MessageBoxSeen &Seen() const { return m_seen; }

private:
    MessageBoxSeen m_seen;
};

} // namespace KorvaleAddin::Testing
