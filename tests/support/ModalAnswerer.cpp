/*
 * Polls every 10 ms for the active modal widget and pairs it with a registered answerer. Answerers
 * register in their constructor with one shared watch, which is created for the first of them and
 * destroyed with the last. The watch hands over a modal through a zero-delay timer, and Answer()
 * then runs the action and checks that the modal went away. MessageBoxAnswerer is such an action:
 * it records the box and clicks a button.
 */
#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace KorvaleAddin::Testing {

namespace {

void Close(QWidget &modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(&modal))
        dialog->reject();
    else
        modal.close();
}

} // namespace

const QLabel *TextLabel(const QMessageBox &box)
{
    const QList<QLabel *> labels = box.findChildren<QLabel *>();
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&box](const QLabel *l) { return l->text() == box.text(); });
    return label == labels.end() ? nullptr : *label;
}

/**
 * Watches for modals while answerers live. One poll hands each new modal to the oldest
 * waiting answerer, and closes a modal that nobody takes. The answer itself runs from a
 * timer of its own, so the watch goes on inside the event loops of nested modals.
 */
class ModalWatch
{
public:
    static void Add(ModalAnswerer &answerer)
    {
        if (!watch)
            watch = std::make_unique<ModalWatch>();
        watch->m_live.append(&answerer);
        watch->m_waiting.append(&answerer);
    }

    static void Remove(ModalAnswerer &answerer)
    {
        watch->m_live.removeOne(&answerer);
        watch->m_waiting.removeOne(&answerer);
        if (watch->m_live.isEmpty())
            watch.reset();
    }

    ModalWatch()
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { Poll(); });
        m_poll.start(10);
    }

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // A modal that was handed out stays the active one while its action runs, so later polls
        // must pass over it.
        if (!modal || m_answered.contains(modal))
            return;
        if (!m_waiting.isEmpty()) {
            m_answered.append(modal);
            ModalAnswerer *answerer = m_waiting.takeFirst();
            // The modal may be deleted before this timer fires, hence the QPointer.
            QTimer::singleShot(0, &answerer->m_context, [answerer, guard = QPointer(modal)] {
                if (guard)
                    answerer->Answer(*guard);
            });
            return;
        }
        // The clock restarts whenever another modal is seen, so the time counts for one modal
        // only. The limit is that of the oldest living answerer, even if it has answered already;
        // m_live has a front here because Remove() destroys the watch together with its last
        // answerer.
        if (modal != m_unanswered) {
            m_unanswered = modal;
            m_unansweredFor.start();
        } else if (m_unansweredFor.elapsed() >= m_live.front()->m_timeout.count()) {
            ADD_FAILURE() << "nobody answered a " << modal->metaObject()->className();
            // Marked as answered before closing, so that a modal which stays open is not reported
            // again at the next poll.
            m_answered.append(modal);
            Close(*modal);
        }
    }

    static inline std::unique_ptr<ModalWatch> watch;

    QTimer m_poll;
    QList<ModalAnswerer *> m_live;       // oldest first
    QList<ModalAnswerer *> m_waiting;    // oldest first
    // The pointers turn null when their widget is deleted, so a new modal at a reused address is
    // not taken for an old one.
    QList<QPointer<QWidget>> m_answered; // a nested modal is not its owner
    QPointer<QWidget> m_unanswered;
    QElapsedTimer m_unansweredFor;
};

ModalAnswerer::ModalAnswerer(Action action, std::chrono::milliseconds timeout)
    : m_action(std::move(action)), m_timeout(timeout)
{
    ModalWatch::Add(*this);
}

ModalAnswerer::~ModalAnswerer()
{
    ModalWatch::Remove(*this);
    if (!m_answered)
        ADD_FAILURE() << "no modal widget was shown to answer";
}

void ModalAnswerer::Answer(QWidget &modal)
{
    // The action may delete the modal, so after it the widget is reached only through this guard.
    const QPointer<QWidget> guard(&modal);
    m_action(modal);
    m_answered = true;
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the answer left a " << guard->metaObject()->className() << " open";
        Close(*guard);
    }
}

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton button)
    : ModalAnswerer([this, button](QWidget &modal) {
          // A failed ASSERT returns from this lambda only. The box is then still open, and
          // Answer() reports and closes it.
          auto *box = qobject_cast<QMessageBox *>(&modal);
          ASSERT_NE(box, nullptr) << "expected a message box, not "
                                  << modal.metaObject()->className();
          const QLabel *label = TextLabel(*box);
          ASSERT_NE(label, nullptr) << "the message box shows its text in no label";
          // Copied before the click, since the click can end exec() and with it the life of the
          // box.
          m_seen = {box->text(),         box->windowTitle(), box->icon(), box->standardButtons(),
                    label->textFormat(), label->font()};
          QAbstractButton *pressed = box->button(button);
          ASSERT_NE(pressed, nullptr) << "the message box has no such button";
          pressed->click();
      })
{
}

} // namespace KorvaleAddin::Testing
