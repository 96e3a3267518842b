// For the ABI check alone. The add-in plugin exports only Qt's entry points, which reach no
// type of its interface, and abidiff compares only what exported functions reach. This
// library exports one function whose parameters reach AddinPlugin (its virtual functions
// too), AddinError and CallType.

#include <KorvaleAddin/AddinPlugin.h>

Q_DECL_EXPORT void AddinPluginInterface(KorvaleAddin::AddinPlugin &, KorvaleAddin::AddinError &,
                                        KorvaleAddin::CallType)
{
}
