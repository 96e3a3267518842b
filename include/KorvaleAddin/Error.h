#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QExplicitlySharedDataPointer>
#include <QString>
#include <stdexcept>

namespace KorvaleAddin {

/// Error numbers that the library raises; a launcher sees them through Error::number().
namespace ErrorNumber {
enum : int {
    InvalidProcedureCall = 5,
    Overflow = 6,
    TypeMismatch = 13,
    FileNotFound = 53,
    PathFileAccess = 75,
    InvalidPatternString = 93,
    InvalidPropertyValue = 380,
    CantCreateObject = 429,
    ObjectDoesntSupportProperty = 438,
};
}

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
    Error(int number, const QString &description);
    Error(const Error &other) noexcept;
    Error &operator=(const Error &other) noexcept;
    ~Error() override;

    int number() const;
    QString description() const;

private:
    // Shared and never changed, so that copying an Error cannot throw.
    class KORVALEADDIN_NO_EXPORT Private;
    QExplicitlySharedDataPointer<const Private> d;
};

} // namespace KorvaleAddin
