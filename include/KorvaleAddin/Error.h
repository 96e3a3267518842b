#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QExplicitlySharedDataPointer>
#include <QString>
#include <stdexcept>

/// \file
/// Error, the failure that the library's members and procedures throw, and its numbers.

namespace KorvaleAddin {

/// Error numbers that the library raises; a launcher sees them through Error::number().
namespace ErrorNumber {
enum : int {
    /// A call that the member cannot take: an index outside a list or a menu, a bot that the
    /// roster file cannot keep, a call by name with the wrong number of arguments.
    InvalidProcedureCall = 5,
    /// A number beyond its whole-number type's range, or a text that ReplaceText would grow
    /// without end.
    Overflow = 6,
    /// A value that does not convert to the type wanted, as a text that is no number.
    TypeMismatch = 13,
    /// A file to be read is not there.
    FileNotFound = 53,
    /// A file that cannot be read or written: the add-in's settings file, the log, a file
    /// that is no plain file.
    PathFileAccess = 75,
    /// A pattern with an unclosed "[" or a reversed range.
    InvalidPatternString = 93,
    /// A value that a property or a stored option refuses, a value of a kind that a
    /// PropertyBag cannot keep, or saved properties that do not read as a PropertyBag.
    InvalidPropertyValue = 380,
    /// CreateControl with a name under which no control is registered.
    CantCreateObject = 429,
    /// A call by name of a member that the control does not have, or a Let of a read-only
    /// property; from the add-in plugin also saved properties asked of a widget that is no
    /// control of the library.
    ObjectDoesntSupportProperty = 438,
};
// MessageUnanswered (1000) is in MessageAnswering.h, beside what raises it, where
// launchers that load the add-in plugin see it too.
} // namespace ErrorNumber

/**
 * The error that a member or procedure of the library returns to its caller.
 *
 * It carries a number (see ErrorNumber) and a description, and is thrown as an
 * exception, never through a Qt signal:
 * @code
 * try {
 *     addin.LoadData();
 * } catch (const KorvaleAddin::Error &e) {
 *     qWarning() << e.number() << e.description();
 * }
 * @endcode
 */
class KORVALEADDIN_EXPORT Error : public std::runtime_error
{
public:
    /// An error with number (see ErrorNumber) and description; what() gives the description
    /// in UTF-8.
    Error(int number, const QString &description);
    /// A copy with the same number and description; copying never throws.
    Error(const Error &other) noexcept;
    /// Takes other's number and description; never throws.
    Error &operator=(const Error &other) noexcept;
    ~Error() override;

    /// The error's number; the library raises those of ErrorNumber.
    int number() const;
    /// What went wrong, for the user and the log.
    QString description() const;

private:
    // Shared and never changed, so that copying an Error cannot throw.
    class KORVALEADDIN_NO_EXPORT Private;
    QExplicitlySharedDataPointer<const Private> d;
};

} // namespace KorvaleAddin
