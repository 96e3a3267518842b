#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QString>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QWidget;

/**
 * General text, path, file, shell and list procedures shared by the controls
 * and available to launchers.
 *
 * Texts count characters from position 1; trimming removes blanks (character 32)
 * and nothing else. Failures that reach the caller are KorvaleAddin::Error.
 * @code
 * using namespace KorvaleAddin::Common_Procudures;
 * WildcardMatch("pl_jc.def", "pl_*.def");   // true
 * QString rest = "red,green";
 * TakeToken(rest, ",");                     // "red,", rest is "green"
 * @endcode
 */
namespace KorvaleAddin::Common_Procudures {

// Text

/// True when the whole text matches the whole pattern: "?" one character, "*" any run,
/// "#" one digit, "[list]" / "[!list]" one character in / not in the list (ranges "a-z").
/// Case-sensitive. Throws Error (InvalidPatternString) for an unclosed "[" or a reversed range.
KORVALEADDIN_EXPORT bool WildcardMatch(const QString &text, const QString &pattern);
/// WildcardMatch of text against "*" + find + "*": wildcard characters in find stay wildcards.
KORVALEADDIN_EXPORT bool ContainsText(const QString &text, const QString &find);
/// The text without its last count characters; empty when count exceeds the length.
KORVALEADDIN_EXPORT QString DropRight(const QString &text, qint16 count);
/// The text without its first count characters; empty when count exceeds the length.
KORVALEADDIN_EXPORT QString DropLeft(const QString &text, qint16 count);
/// Cuts the token up to and including the first character of delimiter off the front of text.
KORVALEADDIN_EXPORT QString TakeToken(QString &text, const QString &delimiter);
/// The value after key in line: quoted, or up to the next blank. Mode 0 compares exactly,
/// 1 without regard to case; any failure gives defaultValue.
KORVALEADDIN_EXPORT QString GetKeyValue(const QString &key, const QString &line, qint32 mode,
                                        const QString &defaultValue,
                                        const QString &quote = QStringLiteral("\""));

// Files and paths

KORVALEADDIN_EXPORT bool FileExists(const QString &path);
KORVALEADDIN_EXPORT void EnsureFileExists(const QString &path);
KORVALEADDIN_EXPORT void StripTrailingBackslash(QString &text);
KORVALEADDIN_EXPORT QString FileNameOf(const QString &path);
KORVALEADDIN_EXPORT QString FolderOf(const QString &path);
KORVALEADDIN_EXPORT void ListFiles(const QString &pattern, QString &folder, QListWidget &list);
KORVALEADDIN_EXPORT bool IsValidFileName(const QString &name);

/// Switches WriteLog on; false when the library is loaded, and nothing in the library sets it.
KORVALEADDIN_EXPORT extern bool LogEnabled;
KORVALEADDIN_EXPORT void WriteLog(const QString &text);

// Shell, command line, lists and controls

/// Opens file with the platform's shell; the result is above 32 on success.
KORVALEADDIN_EXPORT qint32 ShellOpen(const QString &file, const QString &folder = QString(),
                                     const QString &verb = QStringLiteral("Open"));
KORVALEADDIN_EXPORT void OpenDocument(const QString &path);
KORVALEADDIN_EXPORT bool CommandLineHas(const QString &switchText);
KORVALEADDIN_EXPORT void SortList(QListWidget &list, bool ascending);
KORVALEADDIN_EXPORT void SortList(QComboBox &list, bool ascending);

/**
 * A menu item array over a QMenu: element i is the menu's i-th action.
 * Element 0 always exists; elements from 1 upward are loaded and unloaded at run time.
 */
class KORVALEADDIN_EXPORT MenuItemArray
{
public:
    explicit MenuItemArray(QMenu &menu);

    int Count() const;
    QAction &Item(int index) const;
    /// Creates element index (index must be Count()).
    QAction &Load(int index);
    /// Destroys element index (never element 0).
    void Unload(int index);

private:
    QMenu &m_menu;
};

KORVALEADDIN_EXPORT void FillMenuFromList(const QListWidget &list, MenuItemArray &menus,
                                          const QString &caption);
/// True when the point lies strictly inside the control's rectangle (in its parent's units).
KORVALEADDIN_EXPORT bool PointInControl(float x, float y, const QWidget &control);

} // namespace KorvaleAddin::Common_Procudures
