// For the ABI check alone (see CMakeLists.txt): reaches AddinAnswering and MessageAnswering.

#include <KorvaleAddin/AddinPlugin.h>

Q_DECL_EXPORT void AddinAnsweringInterface(KorvaleAddin::AddinAnswering &,
                                           KorvaleAddin::MessageAnswering)
{
}
