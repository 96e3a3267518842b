// The page made in Qt Designer, built twice: compiled into the program by uic, and loaded at
// run time by QUiLoader, which creates the library's controls through its Designer plugin.
// Shows both side by side; with --check it prints the controls' properties instead and
// fails when the two builds differ.
#include "ui_ModPage.h"

#include <KorvaleAddin/ControlHosting.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMetaProperty>
#include <QTextStream>
#include <QUiLoader>
#include <memory>

namespace {

std::unique_ptr<QWidget> CompiledPage()
{
    auto page = std::make_unique<QWidget>();
    Ui::ModPage ui;
    ui.setupUi(page.get());
    return page;
}

// QUiLoader finds the plugin in Qt's plugin folders; QT_PLUGIN_PATH adds others.
std::unique_ptr<QWidget> LoadedPage()
{
    QFile form(QStringLiteral(":/ModPage.ui"));
    form.open(QIODevice::ReadOnly);
    QUiLoader loader;
    std::unique_ptr<QWidget> page(loader.load(&form));
    if (!page)
        qCritical("The page did not load: %s", qPrintable(loader.errorString()));
    return page;
}

// Every property that the library's controls on page declare, as "control.property = value".
QStringList ControlProperties(const QWidget &page)
{
    QStringList properties;
    const auto controls =
        page.findChildren<KorvaleAddin::HostedControl *>(Qt::FindDirectChildrenOnly);
    for (const KorvaleAddin::HostedControl *control : controls) {
        const QMetaObject &meta = *control->metaObject();
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            properties.append(QStringLiteral("%1.%2 = %3")
                                  .arg(control->objectName(), QLatin1String(property.name()),
                                       property.read(control).toString()));
        }
    }
    return properties;
}

QWidget *Framed(const QString &title, QWidget *page)
{
    auto *frame = new QGroupBox(title);
    (new QHBoxLayout(frame))->addWidget(page);
    return frame;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> compiled = CompiledPage();
    std::unique_ptr<QWidget> loaded = LoadedPage();
    if (!loaded)
        return 1;

    if (app.arguments().contains(QStringLiteral("--check"))) {
        const QStringList expected = ControlProperties(*compiled);
        const QStringList found = ControlProperties(*loaded);
        QTextStream(stdout) << expected.join(u'\n') << '\n';
        if (expected.isEmpty() || found != expected) {
            QTextStream(stderr) << "The page loaded by QUiLoader differs:\n"
                                << found.join(u'\n') << '\n';
            return 1;
        }
        return 0;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("One page, built twice"));
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(Framed(QStringLiteral("Compiled by uic"), compiled.release()));
    layout->addWidget(Framed(QStringLiteral("Loaded by QUiLoader"), loaded.release()));
    window.show();
    return app.exec();
}
