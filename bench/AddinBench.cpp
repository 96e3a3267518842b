// addin-bench ROUNDS GAMEDIR...: what a person waits for on the add-in's page, each against
// the least Qt needs to show the same, timed in one process, in turns, ROUNDS times each:
//   - the page: creating the add-in, LoadData (its options and the roster of GAMEDIR's mod
//     Talmire) and painting it, against a bare QListWidget filled from the same roster file
//     and painted, for each GAMEDIR;
//   - the dialog: from a click on Add to the Edit Bot dialog painted, against a click on a
//     bare button that opens a bare QDialog with the same widgets, places and texts.
// Prints the minimum and median wall-clock and processor time of each, in milliseconds, and
// their ratios; for the page also the time per 1,000 bots beyond the smallest roster.
#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/TaLmIrE.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

struct Times
{
    std::vector<double> wall, processor;
};

double ProcessorNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs task once and adds its times to times; a task that starts a modal loop calls stop
// from inside it, when what the person waits for is there.
void TimeOnce(Times &times, const std::function<void(const std::function<void()> &stop)> &task)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const double processorStart = ProcessorNow();
    bool stopped = false;
    const auto stop = [&] {
        if (stopped)
            return;
        stopped = true;
        times.wall.push_back(Milliseconds(std::chrono::steady_clock::now() - wallStart).count());
        times.processor.push_back(ProcessorNow() - processorStart);
    };
    task(stop);
    stop();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary
{
    double wallMin, wallMedian, processorMin, processorMedian;
};

Summary Summarise(const Times &times)
{
    return {*std::min_element(times.wall.begin(), times.wall.end()), Median(times.wall),
            *std::min_element(times.processor.begin(), times.processor.end()),
            Median(times.processor)};
}

// The step by which the processor clock moves here. Where it counts whole ticks of the
// system's scheduler (Wine's does: 10 ms), it cannot time tasks of a few milliseconds.
double ProcessorClockStep()
{
    // The first change may come part-way through a step; the second is a whole one.
    double from = ProcessorNow(), now = from;
    for (int change = 0; change < 2; ++change) {
        from = now;
        while (now == from)
            now = ProcessorNow();
    }
    return now - from;
}

// Whether processor times are printed: only where the clock's step is fine enough.
bool g_processorTimed = true;

void PrintLine(const char *name, double wallMin, double wallMedian, double processorMin,
               double processorMedian)
{
    if (g_processorTimed)
        std::printf("%-26s %8.2f %8.2f %8.2f %8.2f\n", name, wallMin, wallMedian, processorMin,
                    processorMedian);
    else
        std::printf("%-26s %8.2f %8.2f %8s %8s\n", name, wallMin, wallMedian, "-", "-");
}

void PrintComparison(const char *name, const Times &measured, const char *floorName,
                     const Times &floor)
{
    const Summary a = Summarise(measured), b = Summarise(floor);
    PrintLine(name, a.wallMin, a.wallMedian, a.processorMin, a.processorMedian);
    PrintLine(floorName, b.wallMin, b.wallMedian, b.processorMin, b.processorMedian);
    PrintLine("ratio", a.wallMin / b.wallMin, a.wallMedian / b.wallMedian,
              a.processorMin / b.processorMin, a.processorMedian / b.processorMedian);
    std::printf("\n");
}

QString RosterFile(const QString &gameDir)
{
    return QDir(gameDir).filePath(QStringLiteral("Talmire/botnames.cfg"));
}

// The page as a launcher shows it: created in a window, its data loaded, painted.
void ShowPage(const QString &gameDir, int bots)
{
    QDir::setCurrent(gameDir);
    QWidget window;
    auto *page = static_cast<KorvaleAddin::TaLmIrE *>(
        KorvaleAddin::CreateControl(QStringLiteral("KorvaleAddin.TaLmIrE"), &window));
    page->LoadData();
    window.resize(page->sizeHint());
    const QPixmap picture = window.grab();
    if (page->findChild<QListWidget *>()->count() != bots || picture.isNull())
        qFatal("the page did not show the roster of %s", qPrintable(gameDir));
}

// The floor: a list filled with the file's lines, of the size the page gives its list.
void ShowList(const QString &gameDir, QSize size)
{
    QFile file(RosterFile(gameDir));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    QListWidget list;
    list.addItems(lines);
    list.resize(size);
    if (list.grab().isNull())
        qFatal("the list was not painted");
}

// Calls take with the dialog as soon as a modal dialog has been shown and painted.
class DialogWatch : public QObject
{
public:
    explicit DialogWatch(std::function<void(QDialog &)> take) : m_take(std::move(take))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            // Taken from the dialog's own event loop, once the showing is done.
            QTimer::singleShot(0, dialog, [this, dialog] {
                if (dialog->grab().isNull())
                    qFatal("the dialog was not painted");
                m_take(*dialog);
                dialog->reject();
            });
        }
        return false;
    }

private:
    std::function<void(QDialog &)> m_take;
};

// What a bare dialog needs to show the same widgets as the Edit Bot dialog.
struct WidgetCopy
{
    const QMetaObject *kind;
    QRect geometry;
    QString text;
    QStringList entries;
    int value;
    // A slider's scale, which it paints.
    int minimum, maximum, tickInterval;
    QSlider::TickPosition ticks;
};

std::vector<WidgetCopy> CopiesOf(const QDialog &dialog)
{
    std::vector<WidgetCopy> copies;
    for (QWidget *widget : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        WidgetCopy copy{nullptr, widget->geometry(), {}, {}, 0, 0, 0, 0, QSlider::NoTicks};
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            copy.kind = &QLabel::staticMetaObject;
            copy.text = label->text();
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            copy.kind = &QLineEdit::staticMetaObject;
            copy.text = line->text();
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            copy.kind = &QComboBox::staticMetaObject;
            copy.text = combo->currentText();
            for (int i = 0; i < combo->count(); ++i)
                copy.entries.append(combo->itemText(i));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            copy.kind = qobject_cast<QCheckBox *>(widget) ? &QCheckBox::staticMetaObject
                                                          : &QPushButton::staticMetaObject;
            copy.text = button->text();
            copy.value = button->isChecked();
        } else if (auto *slider = qobject_cast<QSlider *>(widget)) {
            copy.kind = &QSlider::staticMetaObject;
            copy.value = slider->value();
            copy.minimum = slider->minimum();
            copy.maximum = slider->maximum();
            copy.tickInterval = slider->tickInterval();
            copy.ticks = slider->tickPosition();
        } else {
            qFatal("the dialog has a widget of a kind the bench does not copy: %s",
                   widget->metaObject()->className());
        }
        copies.push_back(copy);
    }
    return copies;
}

void ShowBareDialog(QWidget &owner, const std::vector<WidgetCopy> &copies, QSize size)
{
    QDialog dialog(&owner);
    dialog.setWindowTitle(QStringLiteral("Edit Bot"));
    dialog.setFixedSize(size);
    for (const WidgetCopy &copy : copies) {
        QWidget *widget = nullptr;
        if (copy.kind == &QLabel::staticMetaObject) {
            widget = new QLabel(copy.text, &dialog);
        } else if (copy.kind == &QLineEdit::staticMetaObject) {
            widget = new QLineEdit(copy.text, &dialog);
        } else if (copy.kind == &QComboBox::staticMetaObject) {
            auto *combo = new QComboBox(&dialog);
            combo->setEditable(true);
            combo->addItems(copy.entries);
            combo->setCurrentText(copy.text);
            widget = combo;
        } else if (copy.kind == &QCheckBox::staticMetaObject) {
            auto *box = new QCheckBox(copy.text, &dialog);
            box->setChecked(copy.value);
            widget = box;
        } else if (copy.kind == &QPushButton::staticMetaObject) {
            widget = new QPushButton(copy.text, &dialog);
        } else {
            auto *slider = new QSlider(Qt::Horizontal, &dialog);
            slider->setRange(copy.minimum, copy.maximum);
            slider->setTickInterval(copy.tickInterval);
            slider->setTickPosition(copy.ticks);
            slider->setValue(copy.value);
            widget = slider;
        }
        widget->setGeometry(copy.geometry);
    }
    dialog.exec();
}

void MeasurePages(int rounds, const QStringList &gameDirs)
{
    struct Roster
    {
        QString gameDir;
        int bots;
        Times page, list;
    };
    std::vector<Roster> rosters;
    QSize listSize;
    for (const QString &gameDir : gameDirs) {
        QFile file(RosterFile(gameDir));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        rosters.push_back({QDir(gameDir).absolutePath(), int(file.readAll().count('\n')), {}, {}});
    }
    {
        QWidget window;
        listSize = KorvaleAddin::CreateControl(QStringLiteral("KorvaleAddin.TaLmIrE"), &window)
                       ->findChild<QListWidget *>()
                       ->size();
    }
    // One untimed round of each fills the caches (fonts, style, settings).
    ShowPage(rosters.front().gameDir, rosters.front().bots);
    ShowList(rosters.front().gameDir, listSize);
    for (int round = 0; round < rounds; ++round) {
        for (Roster &roster : rosters) {
            TimeOnce(roster.page, [&](auto &) { ShowPage(roster.gameDir, roster.bots); });
            TimeOnce(roster.list, [&](auto &) { ShowList(roster.gameDir, listSize); });
        }
    }
    for (const Roster &roster : rosters) {
        const QByteArray page = QStringLiteral("page, %L1 bots").arg(roster.bots).toLocal8Bit();
        const QByteArray list = QStringLiteral("list, %L1 bots").arg(roster.bots).toLocal8Bit();
        PrintComparison(page.constData(), roster.page, list.constData(), roster.list);
    }
    // Linear when the time per bot stays the same as the roster grows.
    const Roster &smallest = rosters.front();
    for (const Roster &roster : rosters) {
        if (roster.bots <= smallest.bots)
            continue;
        const double thousands = (roster.bots - smallest.bots) / 1000.0;
        std::printf(
            "per 1,000 bots beyond %d, at %7d: page %6.2f ms, list %6.2f ms (wall medians)\n",
            smallest.bots, roster.bots,
            (Median(roster.page.wall) - Median(smallest.page.wall)) / thousands,
            (Median(roster.list.wall) - Median(smallest.list.wall)) / thousands);
    }
    std::printf("\n");
}

void MeasureDialogs(int rounds, const QString &gameDir)
{
    QDir::setCurrent(gameDir);
    QWidget window;
    auto *page = static_cast<KorvaleAddin::TaLmIrE *>(
        KorvaleAddin::CreateControl(QStringLiteral("KorvaleAddin.TaLmIrE"), &window));
    page->LoadData();
    auto *add = page->findChild<QAbstractButton *>(QStringLiteral("cmdAddBot"));
    window.show();

    // What to do when a dialog has been painted: at first take what the bare dialog copies.
    std::vector<WidgetCopy> copies;
    QSize dialogSize;
    std::function<void(QDialog &)> shown = [&](QDialog &dialog) {
        copies = CopiesOf(dialog);
        dialogSize = dialog.size();
    };
    const DialogWatch watch([&](QDialog &dialog) { shown(dialog); });
    add->click();
    QPushButton bareAdd(QStringLiteral("&Add"), &window);
    QObject::connect(&bareAdd, &QPushButton::clicked,
                     [&] { ShowBareDialog(window, copies, dialogSize); });
    shown = [](QDialog &) {};
    bareAdd.click(); // untimed, as the real one was

    Times real, bare;
    for (int round = 0; round < rounds; ++round) {
        const std::pair<QAbstractButton *, Times *> turns[] = {{add, &real}, {&bareAdd, &bare}};
        for (auto [button, times] : turns) {
            TimeOnce(*times, [&](const std::function<void()> &stop) {
                shown = [&stop](QDialog &) { stop(); };
                button->click();
            });
        }
    }
    PrintComparison("Edit Bot dialog", real, "bare dialog", bare);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: addin-bench ROUNDS GAMEDIR...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    QStringList gameDirs;
    for (int i = 2; i < argc; ++i)
        gameDirs.append(QString::fromLocal8Bit(argv[i]));

    const double step = ProcessorClockStep();
    g_processorTimed = step < 0.1;
    if (!g_processorTimed)
        std::printf("The processor clock moves by %.1f ms here: only wall-clock times follow.\n",
                    step);
    std::printf("(ms)                       wall min wall med  cpu min  cpu med\n");
    MeasurePages(rounds, gameDirs);
    MeasureDialogs(rounds, gameDirs.front());
    return 0;
}
