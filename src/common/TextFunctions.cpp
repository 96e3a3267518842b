#include <KorvaleAddin/Common_Procudures.h>
