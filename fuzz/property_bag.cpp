// Saved property bags from arbitrary bytes, read by both public controls.
#include "FuzzInput.h"

#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/PropertyBag.h>
#include <KorvaleAddin/TaLmIrE.h>

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

namespace {

QByteArray Written(const HostedControl &control)
{
    PropertyBag bag;
    control.WriteProperties(bag);
    return bag.ToByteArray();
}

/// Control reads bag whole or, refusing it, stays as it was; what it then writes, a new
/// control reads and writes back alike.
template <typename Control> void CheckReading(const PropertyBag &bag)
{
    Control control;
    control.InitProperties();
    const QByteArray before = Written(control);
    if (!Completes({ErrorNumber::InvalidPropertyValue}, [&] { control.ReadProperties(bag); }))
        FUZZ_CHECK(Written(control) == before);
    const QByteArray after = Written(control);

    Control again;
    again.ReadProperties(PropertyBag::FromByteArray(after));
    FUZZ_CHECK(Written(again) == after);
}

} // namespace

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

    CheckReading<KorvaleNumberBox>(bag);
    CheckReading<TaLmIrE>(bag);
    return 0;
}
