// For the ABI check alone (see CMakeLists.txt): reaches AddinPageAccess.

#include <KorvaleAddin/AddinPlugin.h>

Q_DECL_EXPORT void AddinPageAccessInterface(KorvaleAddin::AddinPageAccess &) {}
