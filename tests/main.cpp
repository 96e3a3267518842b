#include "support/UserSettings.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Widgets need a platform even where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test may touch the settings of the user who runs it.
    const KorvaleAddin::Testing::UserSettings settings;
    if (!settings.IsValid()) {
        std::fputs("The tests would replace this user's settings: on Windows they run only "
                   "where KORVALE_TESTS_OWN_THE_USER is set, in a Wine prefix of their own "
                   "(scripts/test-windows).\n",
                   stderr);
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
