/*
 * Checks a window as a screen reader meets it. The accessible tree is walked to gather the
 * controls that Tab stops at, each is checked for a name and its tip, and the result is compared
 * with the widget tree, which shows any control the walk missed.
 */
#include "Accessible.h"

#include <QList>
#include <QWidget>
#include <gtest/gtest.h>

namespace KorvaleAddin::Testing {

namespace {

bool IsFocusStop(const QWidget &control, const QWidget &window)
{
    // A bit test, so Qt::StrongFocus passes and Qt::ClickFocus does not. isVisibleTo also holds
    // while the window itself is not shown.
    return (control.focusPolicy() & Qt::TabFocus) && !control.focusProxy() &&
           control.isVisibleTo(&window);
}

void CollectFocusStops(QAccessibleInterface &node, QWidget &window,
                       QList<QAccessibleInterface *> &stops)
{
    // Nodes without a widget behind them are not collected, but their children are still visited.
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

void ExpectEveryFocusStopNamed(QWidget &window)
{
    QList<QAccessibleInterface *> stops;
    CollectFocusStops(AccessibleOf(window), window, stops);
    QList<QWidget *> walked;
    for (QAccessibleInterface *stop : stops) {
        auto *control = qobject_cast<QWidget *>(stop->object());
        walked.append(control);
        const std::string who = control->objectName().toStdString();
        EXPECT_FALSE(AnnouncedName(*stop).isEmpty()) << who;
        if (!control->toolTip().isEmpty()) {
            EXPECT_EQ(stop->text(QAccessible::Description), control->toolTip()) << who;
        }
    }
    // Without this, a window where nothing was found would pass unchecked.
    EXPECT_FALSE(walked.isEmpty());
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (IsFocusStop(*control, window)) {
            EXPECT_TRUE(walked.contains(control)) << control->objectName().toStdString();
        }
    }
}

} // namespace KorvaleAddin::Testing
