#pragma once

#include <KorvaleAddin/Error.h>

// The errors the library raises, one constructor per number. Each carries the standard
// description of its number unless the caller has a more telling one.
namespace KorvaleAddin::StandardErrors {

Error InvalidProcedureCall(const QString &description = {});
Error Overflow();
Error TypeMismatch(const QString &description = {});
Error FileNotFound(const QString &description);
Error PathFileAccess(const QString &description = {});
Error InvalidPatternString();
Error InvalidPropertyValue(const QString &description = {});
Error CantCreateObject(const QString &name);
Error ObjectDoesntSupportProperty(const QString &description = {});

} // namespace KorvaleAddin::StandardErrors
