// roster-normalise MODDIR: reads the mod folder's roster, normalises every record and writes
// it back, as the add-in does when it loads a roster and writes it, through the library's
// own roster code and without any window or application object, so that the whole path can
// be timed as one command.
#include "roster/RosterFile.h"

#include <KorvaleAddin/Error.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: roster-normalise MODDIR\n", stderr);
        return 2;
    }
    const QString modDir = QString::fromLocal8Bit(argv[1]);
    try {
        if (KorvaleAddin::RosterFile::Write(modDir, KorvaleAddin::RosterFile::Read(modDir)))
            return 0;
        std::fprintf(stderr, "roster-normalise: cannot write %s\n",
                     qPrintable(KorvaleAddin::RosterFile::PathFor(modDir)));
    } catch (const KorvaleAddin::Error &e) {
        std::fprintf(stderr, "roster-normalise: %s\n", qPrintable(e.description()));
    }
    return 1;
}
