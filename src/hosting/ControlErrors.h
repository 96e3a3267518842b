#pragma once

#include <KorvaleAddin/Error.h>

namespace KorvaleAddin {

/// The error with which a window control refuses a value it cannot take.
inline Error InvalidPropertyValue()
{
    return Error(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

/// The error with which a member refuses an argument: an index outside a list, a wrong
/// number of arguments, a name that cannot be used.
inline Error InvalidProcedureCall()
{
    return Error(ErrorNumber::InvalidProcedureCall,
                 QStringLiteral("Invalid procedure call or argument"));
}

} // namespace KorvaleAddin
