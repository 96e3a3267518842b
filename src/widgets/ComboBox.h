#pragma once

#include <QComboBox>

namespace KorvaleAddin {

/**
 * An editable drop-down combo box: a free text plus a list, as on the platform.
 *
 * Adding entries never changes the text (Qt alone would show the first entry added to
 * an empty list), Enter does not add the text to the list, the text is not completed
 * from the list while the user types, and it may be of any length (Qt alone stops at
 * 32767 characters). Clear is the platform's reset: it
 * empties the list and the text. validate is emitted when the focus leaves for another
 * control. Use these members rather than QComboBox's own, which change the text.
 * @code
 * ComboBox *cboModDir = new ComboBox(panel);
 * cboModDir->SetText("Talmire");
 * cboModDir->AddItem("Arena");      // the text stays "Talmire"
 * cboModDir->AddItem("Ctf", 5);     // throws Error (InvalidProcedureCall)
 * cboModDir->Clear();               // no entries, text ""
 * @endcode
 */
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    QString Text() const { return currentText(); }
    /// Sets the text, also one that is not in the list.
    void SetText(const QString &text) { setEditText(text); }

    int ListCount() const { return count(); }
    /// The text of entry index; throws Error (InvalidProcedureCall) outside the list.
    QString List(int index) const;

    void AddItem(const QString &text);
    /// Inserts at index (0 to ListCount); throws Error (InvalidProcedureCall) otherwise.
    void AddItem(const QString &text, int index);
    /// Empties the list and the text.
    void Clear();

Q_SIGNALS:
    void validate();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace KorvaleAddin
