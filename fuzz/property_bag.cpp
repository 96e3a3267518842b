// Saved property bags from arbitrary bytes, read by both public controls.
#include "ControlReading.h"

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    PropertyBag bag;
    if (!Completes({ErrorNumber::InvalidPropertyValue},
                   [&] { bag = PropertyBag::FromByteArray(bytes); }))
        return 0;
    // A bag read is one that was written: its bytes read back to the same bytes.
    const QByteArray saved = bag.ToByteArray();
    FUZZ_CHECK(PropertyBag::FromByteArray(saved).ToByteArray() == saved);

    CheckReadingByEveryControl(bag);
    return 0;
}
