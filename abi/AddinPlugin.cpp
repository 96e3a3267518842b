// For the ABI check alone (see CMakeLists.txt): reaches AddinPlugin (its virtual functions
// too), AddinError and CallType.

#include <KorvaleAddin/AddinPlugin.h>

Q_DECL_EXPORT void AddinPluginInterface(KorvaleAddin::AddinPlugin &, KorvaleAddin::AddinError &,
                                        KorvaleAddin::CallType)
{
}
