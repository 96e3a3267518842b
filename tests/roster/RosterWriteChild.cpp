// roster_write_child MODDIR COUNT: writes the "New" and the "Old" roster of COUNT records
// over MODDIR's in turn until it is killed, saying "ready" once both are built.
#include "NumberedRoster.h"
#include "roster/RosterFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString modDir = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    const QStringList rosters[] = {NumberedRoster(QStringLiteral("New"), count),
                                   NumberedRoster(QStringLiteral("Old"), count)};
    std::puts("ready");
    std::fflush(stdout);
    for (int turn = 0;; turn = 1 - turn) {
        if (!KorvaleAddin::RosterFile::Write(modDir, rosters[turn]))
            return 1;
    }
}
