#pragma once

#include <QListWidget>

namespace KorvaleAddin {

/**
 * A single-selection list with the platform's list-box rules.
 *
 * Entries count from 0; ListIndex is the selected entry, -1 when none. Removing the
 * selected entry leaves no entry selected (Qt alone would select a neighbour), and an
 * added entry is not selected. listIndexChanged is the click event: it reports every
 * change of ListIndex, whether the user clicked, moved with the keys, or code changed
 * the list. A double-click on an entry is QListWidget::itemDoubleClicked. A tab in an
 * entry starts a new column: the list shows the text as given, and assistive technology
 * reads the columns as a list ("Bot0, pl_blade.def, street_blade").
 * Use these members rather than QListWidget's own, which select entries differently.
 * @code
 * ListBox *lstBots = new ListBox(frame);
 * lstBots->AddItem("Bot0\tpl_blade.def\tstreet_blade");
 * lstBots->SetListIndex(0);
 * lstBots->SetList(0, "Bot0\tpl_jc.def\tjc_base");
 * lstBots->RemoveItem(0);   // ListIndex() is -1 now
 * @endcode
 */
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    int ListCount() const { return count(); }
    /// The text of entry index; throws Error (InvalidProcedureCall) outside the list.
    QString List(int index) const;
    /// Replaces the text of entry index; throws Error (InvalidProcedureCall) outside the list.
    void SetList(int index, const QString &text);

    int ListIndex() const;
    /// Selects entry index, or none for -1; throws Error (InvalidPropertyValue) otherwise.
    void SetListIndex(int index);

    void AddItem(const QString &text);
    /// Inserts at index (0 to ListCount); throws Error (InvalidProcedureCall) otherwise.
    void AddItem(const QString &text, int index);
    /// Adds every text at the end, as AddItem does each, with the view's work done once for
    /// them all: the way to fill a long list.
    void AddItems(const QStringList &texts);
    /// Throws Error (InvalidProcedureCall) outside the list.
    void RemoveItem(int index);

Q_SIGNALS:
    void listIndexChanged(int index);

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    QListWidgetItem &Entry(int index) const;
    void ReportListIndex();

    int m_reportedIndex = -1;
    bool m_removing = false;
    bool m_adding = false;
};

} // namespace KorvaleAddin
