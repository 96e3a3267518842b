/*
 * Builds Error values and returns them without throwing, so the throw stays visible at the place
 * that found the failure. Nearly all go through one helper that picks the text; no state is kept
 * between calls.
 */
#include "StandardErrors.h"

namespace KorvaleAddin::StandardErrors {

namespace {

// An empty description, which is also what the defaulted {} arguments give, selects the standard
// text; any other replaces it whole, with nothing of the standard text added.
Error Make(int number, const char *standardDescription, const QString &description)
{
    return Error(number,
                 description.isEmpty() ? QString::fromLatin1(standardDescription) : description);
}

} // namespace

Error InvalidProcedureCall(const QString &description)
{
    return Make(ErrorNumber::InvalidProcedureCall, "Invalid procedure call or argument",
                description);
}

Error Overflow()
{
    return Make(ErrorNumber::Overflow, "Overflow", {});
}

Error TypeMismatch(const QString &description)
{
    return Make(ErrorNumber::TypeMismatch, "Type mismatch", description);
}

Error FileNotFound(const QString &description)
{
    return Make(ErrorNumber::FileNotFound, "File not found", description);
}

Error PathFileAccess(const QString &description)
{
    return Make(ErrorNumber::PathFileAccess, "Path/File access error", description);
}

Error InvalidPatternString()
{
    return Make(ErrorNumber::InvalidPatternString, "Invalid pattern string", {});
}

Error InvalidPropertyValue(const QString &description)
{
    return Make(ErrorNumber::InvalidPropertyValue, "Invalid property value", description);
}

Error CantCreateObject(const QString &name)
{
    // The text is built around the name, so there is no standard one to fall back on: "Foo" gives
    // "Can't create object 'Foo'".
    return Error(ErrorNumber::CantCreateObject,
                 QStringLiteral("Can't create object '%1'").arg(name));
}

Error ObjectDoesntSupportProperty(const QString &description)
{
    return Make(ErrorNumber::ObjectDoesntSupportProperty,
                "Object doesn't support this property or method", description);
}

} // namespace KorvaleAddin::StandardErrors
