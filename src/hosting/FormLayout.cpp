#include "FormLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

namespace KorvaleAddin {

namespace {

// Each kind shows its design text in its own way.
void SetCaption(QWidget &control, const QString &caption)
{
    if (auto *button = qobject_cast<QAbstractButton *>(&control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(&control))
        label->setText(caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(&control))
        frame->setTitle(caption);
    else if (auto *text = qobject_cast<QLineEdit *>(&control))
        text->setText(caption);
    else if (auto *combo = qobject_cast<QComboBox *>(&control))
        combo->setEditText(caption);
    else
        Q_ASSERT_X(false, "BuildForm", "a caption for a control that shows none");
}

bool ShowsCaption(const QWidget &control)
{
    return qobject_cast<const QAbstractButton *>(&control) ||
           qobject_cast<const QLabel *>(&control) || qobject_cast<const QGroupBox *>(&control);
}

// A box shows no caption of its own, so assistive technology names it after its label, check
// box or frame. A label becomes the box's buddy: the name follows the label's text, and screen
// readers find the label through it. Qt by itself names a slider but no list after its frame.
void NameAfter(QWidget &box, QWidget &label)
{
    Q_ASSERT_X(!ShowsCaption(box), "BuildForm", "a label for a control that shows a caption");
    if (auto *text = qobject_cast<QLabel *>(&label))
        text->setBuddy(&box);
    else if (auto *check = qobject_cast<QCheckBox *>(&label))
        box.setAccessibleName(check->text().remove(u'&'));
    else if (auto *frame = qobject_cast<QGroupBox *>(&label))
        box.setAccessibleName(frame->title().remove(u'&'));
    else
        Q_ASSERT_X(false, "BuildForm", "a label that shows no caption");
}

} // namespace

void BuildForm(QWidget &form, Translator tr, std::initializer_list<FormControl> controls)
{
    QHash<QByteArray, QWidget *> made;
    for (const FormControl &entry : controls) {
        QWidget *parent = entry.frame ? made.value(entry.frame) : &form;
        Q_ASSERT_X(parent, "BuildForm", "a control listed before its frame");
        QWidget *control = entry.make(parent);
        control->setObjectName(QString::fromLatin1(entry.name));
        const QRect &twips = entry.twips;
        control->setGeometry(
            TwipsRect(*control, twips.x(), twips.y(), twips.width(), twips.height()));
        if (entry.caption)
            SetCaption(*control, tr(entry.caption, nullptr, -1));
        if (entry.tip)
            control->setToolTip(tr(entry.tip, nullptr, -1));
        if (qobject_cast<QLabel *>(control))
            control->adjustSize();
        made.insert(entry.name, control);
    }
    // Once all are made, so that a label may be listed anywhere.
    for (const FormControl &entry : controls) {
        if (!entry.label)
            continue;
        QWidget *label = made.value(entry.label);
        Q_ASSERT_X(label, "BuildForm", "a label that the form does not list");
        NameAfter(*made.value(entry.name), *label);
    }
}

void SetTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (control->focusPolicy() == Qt::NoFocus && !control->focusProxy())
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace KorvaleAddin
