// save_data_child: saves the add-in's options over and over, each set of SavedOptions.h in
// turn, until it is killed; says "ready" once before the first save. Ends with 1 when a
// save fails.
#include "SavedOptions.h"

#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/TaLmIrE.h>

#include <QAbstractSlider>
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KorvaleAddin::TaLmIrE addin;
    auto *skill = addin.findChild<QAbstractSlider *>(QStringLiteral("slBotSkill"));
    if (!skill)
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    for (int turn = 0;; turn = 1 - turn) {
        addin.setMODDir(kSavedOptions[turn].modDir);
        skill->setValue(kSavedOptions[turn].skill);
        try {
            addin.SaveData();
        } catch (const KorvaleAddin::Error &error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.description()));
            return 1;
        }
    }
}
