#include "common/FolderEntries.h"
#include "common/StandardErrors.h"
#include <KorvaleAddin/Common_Procudures.h>

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QWidget>
#include <utility>
#include <vector>

namespace KorvaleAddin::Common_Procudures {

namespace {

// Exchange sort on the lower-cased texts, read through text(i) and written back through
// setText(i, text): only the texts move, so whatever else a list keeps per item stays at its
// index. Callers see where this sort leaves texts that differ only in case, so it is kept
// rather than replaced by a library sort.
template <typename Text, typename SetText>
void SortTexts(int count, bool ascending, Text text, SetText setText)
{
    std::vector<std::pair<QString, QString>> items; // lower-cased key, text
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.emplace_back(text(i).toLower(), text(i));
    for (std::size_t j = 0; j < items.size(); ++j) {
        for (std::size_t i = j + 1; i < items.size(); ++i) {
            const int order = items[j].first.compare(items[i].first);
            if (ascending ? order > 0 : order < 0)
                std::swap(items[j], items[i]);
        }
    }
    for (int i = 0; i < count; ++i)
        setText(i, items[i].second);
}

} // namespace

void ListFiles(const QString &pattern, QString &folder, QListWidget &list)
{
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    list.addItems(FolderEntries(folder + pattern));
}

void SortList(QListWidget &list, bool ascending)
{
    SortTexts(
        list.count(), ascending, [&](int i) { return list.item(i)->text(); },
        [&](int i, const QString &text) { list.item(i)->setText(text); });
}

void SortList(QComboBox &list, bool ascending)
{
    SortTexts(
        list.count(), ascending, [&](int i) { return list.itemText(i); },
        [&](int i, const QString &text) { list.setItemText(i, text); });
}

MenuItemArray::MenuItemArray(QMenu &menu) : m_menu(menu)
{
    if (m_menu.actions().isEmpty())
        m_menu.addAction(QString());
}

int MenuItemArray::Count() const
{
    return int(m_menu.actions().size());
}

QAction &MenuItemArray::Item(int index) const
{
    const QList<QAction *> actions = m_menu.actions();
    if (index < 0 || index >= actions.size())
        throw StandardErrors::InvalidProcedureCall(
            QStringLiteral("Menu element %1 does not exist").arg(index));
    return *actions[index];
}

QAction &MenuItemArray::Load(int index)
{
    if (index != Count())
        throw StandardErrors::InvalidProcedureCall(
            QStringLiteral("Menu element %1 cannot be created: the next one is %2")
                .arg(index)
                .arg(Count()));
    return *m_menu.addAction(QString());
}

void MenuItemArray::Unload(int index)
{
    if (index == 0)
        throw StandardErrors::InvalidProcedureCall(
            QStringLiteral("Menu element 0 cannot be destroyed"));
    QAction &element = Item(index);
    m_menu.removeAction(&element);
    // An action that someone else gave the menu is theirs to delete.
    if (element.parent() == &m_menu)
        delete &element;
}

void FillMenuFromList(const QListWidget &list, MenuItemArray &menus, const QString &caption)
{
    menus.Item(0).setText(caption);
    for (int i = menus.Count() - 1; i >= 1; --i)
        menus.Unload(i);
    if (list.count() == 0) {
        menus.Item(0).setEnabled(false);
        return;
    }
    for (int i = 0; i < list.count(); ++i) {
        QAction &element = i == 0 ? menus.Item(0) : menus.Load(i);
        element.setText(list.item(i)->text());
        element.setEnabled(true);
        element.setVisible(true);
    }
}

bool PointInControl(float x, float y, const QWidget &control)
{
    const QRect area = control.geometry();
    return area.y() < y && y < area.y() + area.height() && area.x() < x &&
           x < area.x() + area.width();
}

} // namespace KorvaleAddin::Common_Procudures
