// roster-normalise MODDIR: reads the mod folder's roster, normalises every record and writes
// it back, through the library's own roster read and file replacement and without any
// window or application object, so that the whole path can be timed as one command. The
// records stay bytes: no text is built for any of them.
#include "files/WholeFile.h"
#include "roster/RosterFile.h"

#include <KorvaleAddin/Error.h>

#include <cstdio>

using namespace KorvaleAddin;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: roster-normalise MODDIR\n", stderr);
        return 2;
    }
    const QString modDir = QString::fromLocal8Bit(argv[1]);
    const QString path = RosterFile::PathFor(modDir);
    try {
        const QString failure = WholeFile::Replace(path, RosterFile::ReadNormalised(modDir),
                                                   WholeFile::WhenNoNewFile::RewriteInPlace);
        if (failure.isEmpty())
            return 0;
        std::fprintf(stderr, "roster-normalise: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(failure));
    } catch (const Error &e) {
        std::fprintf(stderr, "roster-normalise: %s\n", qPrintable(e.description()));
    }
    return 1;
}
