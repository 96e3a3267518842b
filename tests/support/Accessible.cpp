#include "Accessible.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace KorvaleAddin::Testing {

namespace {

bool IsFocusStop(const QWidget &control, const QWidget &window)
{
    return (control.focusPolicy() & Qt::TabFocus) && !control.focusProxy() && control.isEnabled() &&
           control.isVisibleTo(&window);
}

void CollectFocusStops(QAccessibleInterface &node, QWidget &window,
                       QList<QAccessibleInterface *> &stops)
{
    if (auto *control = qobject_cast<QWidget *>(node.object());
        control && control != &window && IsFocusStop(*control, window))
        stops.append(&node);
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface *child = node.child(i))
            CollectFocusStops(*child, window, stops);
    }
}

} // namespace

QAccessibleInterface &AccessibleOf(QWidget &control)
{
    return *QAccessible::queryAccessibleInterface(&control);
}

QString AnnouncedName(QAccessibleInterface &control)
{
    if (control.role() == QAccessible::ComboBox) {
        const auto labels = control.relations(QAccessible::Label);
        if (!labels.isEmpty())
            return labels.front().first->text(QAccessible::Name);
    }
    return control.text(QAccessible::Name);
}

QList<QAccessibleInterface *> FocusStops(QWidget &window)
{
    QList<QAccessibleInterface *> stops;
    CollectFocusStops(AccessibleOf(window), window, stops);
    return stops;
}

void ExpectEveryFocusStopNamed(QWidget &window)
{
    QList<QWidget *> walked;
    for (QAccessibleInterface *stop : FocusStops(window)) {
        auto *control = qobject_cast<QWidget *>(stop->object());
        walked.append(control);
        const std::string who = control->objectName().toStdString();
        EXPECT_FALSE(AnnouncedName(*stop).isEmpty()) << who;
        if (!control->toolTip().isEmpty()) {
            EXPECT_EQ(stop->text(QAccessible::Description), control->toolTip()) << who;
        }
    }
    EXPECT_FALSE(walked.isEmpty());
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (IsFocusStop(*control, window)) {
            EXPECT_TRUE(walked.contains(control)) << control->objectName().toStdString();
        }
    }
}

} // namespace KorvaleAddin::Testing
