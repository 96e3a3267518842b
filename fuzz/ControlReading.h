#pragma once

#include "FuzzInput.h"

#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/PropertyBag.h>
#include <KorvaleAddin/TaLmIrE.h>

// What the targets that make saved properties check of the public controls that read them.
namespace KorvaleFuzz {

inline QByteArray Written(const KorvaleAddin::HostedControl &control)
{
    KorvaleAddin::PropertyBag bag;
    control.WriteProperties(bag);
    return bag.ToByteArray();
}

/// Control reads bag whole or, refusing it, stays as it was; what it then writes, a new
/// control reads and writes back alike.
template <typename Control> void CheckReading(const KorvaleAddin::PropertyBag &bag)
{
    Control control;
    control.InitProperties();
    const QByteArray before = Written(control);
    if (!Completes({KorvaleAddin::ErrorNumber::InvalidPropertyValue},
                   [&] { control.ReadProperties(bag); }))
        FUZZ_CHECK(Written(control) == before);
    const QByteArray after = Written(control);

    Control again;
    again.ReadProperties(KorvaleAddin::PropertyBag::FromByteArray(after));
    FUZZ_CHECK(Written(again) == after);
}

/// CheckReading by both public controls.
inline void CheckReadingByEveryControl(const KorvaleAddin::PropertyBag &bag)
{
    CheckReading<KorvaleAddin::KorvaleNumberBox>(bag);
    CheckReading<KorvaleAddin::TaLmIrE>(bag);
}

} // namespace KorvaleFuzz
