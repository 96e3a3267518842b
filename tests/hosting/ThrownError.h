#pragma once

#include <KorvaleAddin/Error.h>

// The number of the Error that call throws, 0 when it returns normally.
template <typename Call> int ThrownErrorNumber(Call &&call)
{
    try {
        call();
    } catch (const KorvaleAddin::Error &e) {
        return e.number();
    }
    return 0;
}
