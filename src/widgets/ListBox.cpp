#include "ListBox.h"

#include "common/StandardErrors.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>

namespace KorvaleAddin {

namespace {

// A tab starts a new column: assistive technology reads the columns as a list. That text is
// made when it is asked for, so that filling a long list makes one text per entry.
class ColumnEntry : public QListWidgetItem
{
public:
    explicit ColumnEntry(const QString &text) : QListWidgetItem(text) {}

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole)
            return text().replace(u'\t', QLatin1String(", "));
        return QListWidgetItem::data(role);
    }
};

} // namespace

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_removing)
            ReportListIndex();
    });
}

QListWidgetItem &ListBox::Entry(int index) const
{
    if (index < 0 || index >= count())
        throw StandardErrors::InvalidProcedureCall();
    return *item(index);
}

QString ListBox::List(int index) const
{
    return Entry(index).text();
}

void ListBox::SetList(int index, const QString &text)
{
    Entry(index).setText(text);
}

int ListBox::ListIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ListBox::SetListIndex(int index)
{
    if (index < -1 || index >= count())
        throw StandardErrors::InvalidPropertyValue();
    if (index == -1)
        selectionModel()->clear();
    else
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void ListBox::AddItem(const QString &text)
{
    AddItem(text, count());
}

void ListBox::AddItem(const QString &text, int index)
{
    if (index < 0 || index > count())
        throw StandardErrors::InvalidProcedureCall();
    insertItem(index, new ColumnEntry(text));
    ReportListIndex();
}

void ListBox::AddItems(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    const int first = count();
    {
        const QScopedValueRollback adding(m_adding, true);
        for (const QString &text : texts)
            insertItem(count(), new ColumnEntry(text));
    }
    QListWidget::rowsInserted(QModelIndex(), first, count() - 1);
    ReportListIndex();
}

void ListBox::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // The view's part of an insertion restarts its timers (on Windows each restart searches
    // the pending events, so entries added one by one cost time in the square of their
    // number): while AddItems appends, it is done once, for all of them.
    if (!m_adding)
        QListWidget::rowsInserted(parent, start, end);
}

void ListBox::RemoveItem(int index)
{
    const bool wasSelected = Entry(index).isSelected();
    // While the entry goes, Qt moves the selection to a neighbour; that neighbour is
    // neither kept nor reported.
    m_removing = true;
    delete takeItem(index);
    if (wasSelected)
        selectionModel()->clear();
    m_removing = false;
    ReportListIndex();
}

void ListBox::ReportListIndex()
{
    const int index = ListIndex();
    if (index == m_reportedIndex)
        return;
    m_reportedIndex = index;
    Q_EMIT listIndexChanged(index);
}

} // namespace KorvaleAddin
