// addin_soak [CYCLES]: the add-in's life as a launcher lives it, CYCLES times (10,000 by
// default) in one process: create the page, LoadData, add a bot and edit it through the Edit
// Bot dialog, StartGame, SaveData, destroy. Prints the resident memory after the first 100
// cycles and after the last, in a game folder and settings of its own.
#include <KorvaleAddin/TaLmIrE.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using KorvaleAddin::TaLmIrE;

namespace {

const QByteArray kRoster = "Ashgrove\tpl_blade.def\tblade_biker\t7\r\n"
                           "Quillon\tpl_jc.def\tjc_base3\t5\r\n"
                           "Marrow\tpl_elexis.def\telexis_base2\t-1\r\n";

// The resident memory in KiB, from the kernel's view of this process.
long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

template <typename Widget> Widget &Child(const QObject &parent, const char *name)
{
    auto *child = parent.findChild<Widget *>(QLatin1String(name));
    if (!child) {
        std::fprintf(stderr, "addin_soak: no %s\n", name);
        std::exit(1);
    }
    return *child;
}

// Clicks button, which opens the Edit Bot dialog, and answers the dialog as a user would:
// the name typed in, then OK.
void ClickAndAnswer(QAbstractButton &button, const QString &name)
{
    QTimer::singleShot(0, [name] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            std::fputs("addin_soak: the Edit Bot dialog did not open\n", stderr);
            std::exit(1);
        }
        Child<QLineEdit>(*dialog, "txtName").setText(name);
        Child<QAbstractButton>(*dialog, "cmdOK").click();
    });
    button.click();
}

void Cycle(int cycle)
{
    // The same roster every time, so that every cycle does the same work.
    QFile roster(QStringLiteral("Talmire/botnames.cfg"));
    if (!roster.open(QIODevice::WriteOnly) || roster.write(kRoster) != kRoster.size()) {
        std::fputs("addin_soak: cannot write the roster\n", stderr);
        std::exit(1);
    }
    roster.close();

    auto addin = std::make_unique<TaLmIrE>();
    addin->LoadData();
    ClickAndAnswer(Child<QAbstractButton>(*addin, "cmdAddBot"), QStringLiteral("Soaker"));
    auto &bots = Child<QListWidget>(*addin, "lstBots");
    bots.setCurrentRow(bots.count() - 1);
    ClickAndAnswer(Child<QAbstractButton>(*addin, "cmdEditBot"),
                   QStringLiteral("Soaker%1").arg(cycle));
    addin->StartGame();
    addin->SaveData();
    addin.reset();
    // What the page and the dialog left for the event loop to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir game;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (cycles < 100 || !game.isValid() || !config.isValid() || !QDir::setCurrent(game.path()) ||
        !QDir().mkdir(QStringLiteral("Talmire"))) {
        std::fputs("usage: addin_soak [CYCLES], CYCLES at least 100\n", stderr);
        return 2;
    }

    long afterFirst = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        Cycle(cycle);
        if (cycle == 100)
            afterFirst = ResidentKiB();
    }
    const long afterLast = ResidentKiB();
    std::printf("resident memory after 100 cycles: %ld KiB\n", afterFirst);
    std::printf("resident memory after %d cycles: %ld KiB\n", cycles, afterLast);
    std::printf("growth: %ld KiB, %.1f bytes a cycle\n", afterLast - afterFirst,
                double(afterLast - afterFirst) * 1024 / (cycles - 100));
    return 0;
}
