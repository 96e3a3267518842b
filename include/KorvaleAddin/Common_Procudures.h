#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QString>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QWidget;

/// \file
/// The general text, path, file, shell and list procedures of Common_Procudures.

/**
 * General text, path, file, shell and list procedures shared by the controls
 * and available to launchers. The module's name, misspelling included, is the one
 * launchers already call it by: do not correct it.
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
/// Cuts the token up to and including the first character of delimiter off the front of text;
/// the whole text when delimiter is not in it. Throws Error (InvalidPatternString) for a
/// delimiter that is no pattern.
KORVALEADDIN_EXPORT QString TakeToken(QString &text, const QString &delimiter);
/// The value after key in line: quoted, or up to the next blank. Mode 0 compares exactly,
/// 1 without regard to case; any failure gives defaultValue.
KORVALEADDIN_EXPORT QString GetKeyValue(const QString &key, const QString &line, qint32 mode,
                                        const QString &defaultValue,
                                        const QString &quote = QStringLiteral("\""));

// Files and paths

// Paths use "\" as their separator; off Windows a "\" separates as "/" does wherever a path
// reaches the file system. FileNameOf, FolderOf and StripTrailingBackslash only cut text.

/// True when path names an existing file or folder (hidden ones included). A last part with
/// "*" or "?" is a pattern: true when any entry matches it. Never throws; a path that cannot
/// be searched, that ends with a separator, or that holds a NUL character gives false.
KORVALEADDIN_EXPORT bool FileExists(const QString &path);
/// Creates path as an empty file when FileExists is false; failures end silently, and a
/// pattern or a path holding a NUL character creates nothing.
KORVALEADDIN_EXPORT void EnsureFileExists(const QString &path);
/// Removes one trailing "\" from text, when it has one.
KORVALEADDIN_EXPORT void StripTrailingBackslash(QString &text);
/// The part of path after its last "\": the whole path without one, empty when it ends with one.
KORVALEADDIN_EXPORT QString FileNameOf(const QString &path);
/// The part of path up to and including its last "\"; empty without one.
KORVALEADDIN_EXPORT QString FolderOf(const QString &path);
/// Appends to list the names of the entries of folder (files and folders, hidden ones
/// included) that pattern matches. folder gains a trailing "\" when it has none.
KORVALEADDIN_EXPORT void ListFiles(const QString &pattern, QString &folder, QListWidget &list);
/// False when name holds one of \ / : < > | ; ? " *; the empty name is valid.
KORVALEADDIN_EXPORT bool IsValidFileName(const QString &name);

/// Switches WriteLog on; false when the library is loaded, and nothing in the library sets it.
KORVALEADDIN_EXPORT extern bool LogEnabled;
/// While LogEnabled, appends text and CR LF to the log "KorvaleAddin.log" in the user's home
/// folder (on Windows the profile folder, which a user may write, unlike the root of C:).
/// Throws Error (PathFileAccess) when it cannot.
KORVALEADDIN_EXPORT void WriteLog(const QString &text);

// Shell, command line, lists and controls

/// Opens file with the platform's shell; the result is above 32 on success, otherwise the
/// shell's error code, and nothing is thrown. An empty folder is the library's own folder.
/// Off Windows only the verb "open" (any case) is known, else 31; the file goes to xdg-open
/// as its one argument, without a shell, and 2 means the opener could not be started. A file
/// or folder holding a NUL character names nothing to open: 2, and nothing is started.
KORVALEADDIN_EXPORT qint32 ShellOpen(const QString &file, const QString &folder = QString(),
                                     const QString &verb = QStringLiteral("Open"));
/// ShellOpen of path in the library's own folder with the verb "Open"; the result is dropped.
KORVALEADDIN_EXPORT void OpenDocument(const QString &path);
/// True when the process arguments (program name left out), joined with blanks, hold
/// switchText without regard to case; wildcard characters in switchText stay wildcards.
KORVALEADDIN_EXPORT bool CommandLineHas(const QString &switchText);
/// Sorts the item texts without regard to case; only the texts move, whatever else an item
/// holds (data, check state) stays at its index.
KORVALEADDIN_EXPORT void SortList(QListWidget &list, bool ascending);
/// SortList for the items of a combo box.
KORVALEADDIN_EXPORT void SortList(QComboBox &list, bool ascending);

/**
 * A menu item array over a QMenu: element i is the menu's i-th action.
 * Element 0 always exists (an empty menu gets one action); elements from 1 upward are
 * loaded and unloaded at run time. An index outside the array is an Error
 * (InvalidProcedureCall).
 */
class KORVALEADDIN_EXPORT MenuItemArray
{
public:
    /// The array over menu; a menu without actions gains an empty one as element 0.
    explicit MenuItemArray(QMenu &menu);

    /// The number of elements: the menu's actions.
    int Count() const;
    /// Element index, the menu's action at index.
    QAction &Item(int index) const;
    /// Creates element index (index must be Count()).
    QAction &Load(int index);
    /// Destroys element index (never element 0); an action the menu does not own is only removed.
    void Unload(int index);

private:
    QMenu &m_menu;
};

/// Makes the menu show one enabled entry per list item, or, for an empty list, only element 0
/// disabled with caption.
KORVALEADDIN_EXPORT void FillMenuFromList(const QListWidget &list, MenuItemArray &menus,
                                          const QString &caption);
/// True when the point lies strictly inside the control's rectangle (in its parent's units).
KORVALEADDIN_EXPORT bool PointInControl(float x, float y, const QWidget &control);

} // namespace KorvaleAddin::Common_Procudures
