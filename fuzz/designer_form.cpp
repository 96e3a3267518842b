// A .ui form loaded through the Designer plugin, as QUiLoader loads a launcher's page: any
// bytes give a null widget with an error or a page; the same bytes give the same page; every
// control on it keeps its properties in their ranges and is as usable as a new one; and
// loading writes no file.
#include "FuzzCheck.h"

#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/PropertyBag.h>
#include <KorvaleAddin/TaLmIrE.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUiLoader>
#include <memory>

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

namespace {

// The configuration folder and the current folder at design time, which loading must leave
// empty; removed when the run ends.
QTemporaryDir configFolder;
QTemporaryDir currentFolder;

// The loader with only the plugin built here, kept for the whole run as a program keeps it.
struct DesignTime
{
    DesignTime()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder.path()));
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(KORVALE_DESIGNER_PLUGIN_DIR));
        FUZZ_CHECK(loader.availableWidgets().contains(QStringLiteral("KorvaleAddin::TaLmIrE")));
    }

    static bool NothingWritten()
    {
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        return QDir(configFolder.path()).isEmpty(all) && QDir(currentFolder.path()).isEmpty(all);
    }

    QUiLoader loader;
    // What a new page gives the launcher: a form sets none of the options behind it.
    std::unique_ptr<TaLmIrE> newPage = std::make_unique<TaLmIrE>();
};
DesignTime *designTime = nullptr;

// Loads form in the empty current folder, and goes back to the run's own, where libFuzzer
// keeps the paths it was given.
std::unique_ptr<QWidget> Load(const QByteArray &form)
{
    QBuffer buffer;
    buffer.setData(form);
    buffer.open(QIODevice::ReadOnly);
    const QString runFolder = QDir::currentPath();
    QDir::setCurrent(currentFolder.path());
    std::unique_ptr<QWidget> page(designTime->loader.load(&buffer));
    QDir::setCurrent(runFolder);
    return page;
}

// The control's own properties, those its class declares.
QVariantList OwnProperties(const QObject &control)
{
    const QMetaObject &meta = *control.metaObject();
    QVariantList values;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        values << meta.property(i).read(&control);
    return values;
}

// The page's widgets of type T, the page itself among them (a form's top widget may be one
// of our controls).
template <typename T> QList<T *> Widgets(QWidget &page)
{
    QList<T *> widgets = page.findChildren<T *>();
    if (T *top = qobject_cast<T *>(&page))
        widgets.prepend(top);
    return widgets;
}

// Every widget of the page by class and name, with our controls' own properties.
QVariantList Snapshot(QWidget &page)
{
    QVariantList snapshot;
    for (const QWidget *widget : Widgets<QWidget>(page)) {
        snapshot << QString::fromLatin1(widget->metaObject()->className()) << widget->objectName();
        if (qobject_cast<const HostedControl *>(widget))
            snapshot << OwnProperties(*widget);
    }
    return snapshot;
}

// The properties that callers by name see as 16-bit numbers.
void CheckSixteenBit(const QObject &control)
{
    const QMetaObject &meta = *control.metaObject();
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const int type = meta.indexOfClassInfo(QByteArray("Type:") + property.name());
        if (type >= 0 && qstrcmp(meta.classInfo(type).value(), "qint16") == 0) {
            const int value = property.read(&control).toInt();
            FUZZ_CHECK(value >= -32768 && value <= 32767);
        }
    }
}

void CheckNumberBox(const KorvaleNumberBox &box)
{
    CheckSixteenBit(box);
    // The value is always a number in its shortest plain decimal form.
    static const QRegularExpression plainDecimal(
        QStringLiteral("\\A(0|-?[1-9][0-9]*|-?0\\.[0-9]*[1-9]|-?[1-9][0-9]*\\.[0-9]*[1-9])\\z"));
    FUZZ_CHECK(plainDecimal.match(box.Value()).hasMatch());
}

void CheckPage(TaLmIrE &page)
{
    FUZZ_CHECK(page.ComLineBeforeMap() == designTime->newPage->ComLineBeforeMap());
    FUZZ_CHECK(page.ServerCFGFileBeforeMap() == designTime->newPage->ServerCFGFileBeforeMap());
    FUZZ_CHECK(page.DMFlags() == designTime->newPage->DMFlags());
}

// A container saves a control into a bag and a new instance reads it back alike.
void CheckSavedAlike(const HostedControl &control)
{
    PropertyBag bag;
    control.WriteProperties(bag);
    const QString name = QString::fromLatin1(control.metaObject()->className())
                             .replace(QStringLiteral("::"), QStringLiteral("."));
    const std::unique_ptr<HostedControl> copy(CreateControl(name));
    copy->ReadProperties(bag);
    FUZZ_CHECK(OwnProperties(*copy) == OwnProperties(control));
}

// Warnings about the form's content (a property it cannot set, a number beyond 16 bits)
// would only slow the run down.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartApplication();
    qInstallMessageHandler(QuietMessages);
    designTime = new DesignTime;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray form(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::unique_ptr<QWidget> page = Load(form);
    FUZZ_CHECK(DesignTime::NothingWritten());
    if (!page) {
        FUZZ_CHECK(!designTime->loader.errorString().isEmpty());
        FUZZ_CHECK(!Load(form));
        return 0;
    }

    for (const KorvaleNumberBox *box : Widgets<KorvaleNumberBox>(*page))
        CheckNumberBox(*box);
    for (TaLmIrE *options : Widgets<TaLmIrE>(*page))
        CheckPage(*options);
    for (const HostedControl *control : Widgets<HostedControl>(*page))
        CheckSavedAlike(*control);

    const std::unique_ptr<QWidget> again = Load(form);
    FUZZ_CHECK(again && Snapshot(*again) == Snapshot(*page));
    FUZZ_CHECK(DesignTime::NothingWritten());
    // What the pages posted is handled as a program's event loop would, not piled up.
    QCoreApplication::processEvents();
    return 0;
}
