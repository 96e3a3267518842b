// minimal-window FILE: the least a Qt Widgets program does to show a window and save a
// picture of it; the yardstick for the launcher's start-up with --screenshot.
#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: minimal-window FILE\n", stderr);
        return 2;
    }
    // As the launcher does for a screenshot: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
