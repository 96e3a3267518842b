// The smallest launcher that hosts the add-in's page through its plugin: it places the page
// in a window and, at Start, saves the options, starts the game and reads what the game is
// started with. It needs only <KorvaleAddin/AddinPlugin.h> and the plugin file.
//
//   mod-host PLUGIN_FILE [--unattended]
//
// The page's mod folder ("Talmire" unless the user picks another) is relative to the current
// folder: run it from the game's folder. The page tells the user of some failures only by a
// message box, as when StartGame cannot write the roster; --unattended, for servers and
// scripts, answers those boxes without a window and makes each one the call's error.
#include <KorvaleAddin/AddinPlugin.h>

#include <QApplication>
#include <QPluginLoader>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

using KorvaleAddin::AddinError;
using KorvaleAddin::CallType;

namespace {

QTextStream out(stdout);

// The add-in's page and its members by name. A failed call prints its error and returns an
// invalid value.
class ModPage
{
public:
    /// The page with its saved properties: what WriteProperties gave last time, which a
    /// launcher keeps, or empty bytes the first time.
    ModPage(KorvaleAddin::AddinPlugin &addins, QWidget &parent, const QByteArray &saved)
        : m_addins(addins)
    {
        AddinError error;
        m_page = m_addins.CreateControl(QStringLiteral("KorvaleAddin.TaLmIrE"), &parent, error);
        if (Check(QStringLiteral("CreateControl"), error))
            m_addins.ReadProperties(*m_page, saved, error);
        Check(QStringLiteral("ReadProperties"), error);
    }

    QWidget *Widget() const { return m_page; }

    QVariant Call(const QString &member)
    {
        QVariantList none;
        AddinError error;
        QVariant result = m_addins.CallByName(*m_page, member, CallType::Method, none, error);
        return Check(member, error) ? result : QVariant();
    }

    bool Failed() const { return m_failed; }

private:
    bool Check(const QString &member, const AddinError &error)
    {
        if (error.number == 0)
            return true;
        out << member << " failed: " << error.description << " (error " << error.number << ")\n";
        m_failed = true;
        return false;
    }

    KorvaleAddin::AddinPlugin &m_addins;
    QWidget *m_page = nullptr;
    bool m_failed = false;
};

// What a launcher does at Start: keep the options, let the add-in prepare the mod, then take
// its parts of the game's command line and server configuration.
void Launch(ModPage &page)
{
    page.Call(QStringLiteral("SaveData"));
    page.Call(QStringLiteral("StartGame"));
    if (page.Failed())
        return;
    out << "command line before the map: "
        << page.Call(QStringLiteral("ComLineBeforeMap")).toString()
        << "\ncommand line after the map: "
        << page.Call(QStringLiteral("ComLineAfterMap")).toString()
        << "\nserver configuration before the map:\n"
        << page.Call(QStringLiteral("ServerCFGFileBeforeMap")).toString()
        << "\nserver configuration after the map:\n"
        << page.Call(QStringLiteral("ServerCFGFileAfterMap")).toString()
        << "\ndeathmatch flags to add: " << page.Call(QStringLiteral("DMFlags")).toDouble() << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: mod-host PLUGIN_FILE [--unattended]\n";
        return 2;
    }
    const bool unattended = args.contains(QStringLiteral("--unattended"));

    QPluginLoader loader(args.at(1));
    auto *addins = qobject_cast<KorvaleAddin::AddinPlugin *>(loader.instance());
    auto *answering = qobject_cast<KorvaleAddin::AddinAnswering *>(loader.instance());
    if (!addins || !answering) {
        out << "not an add-in plugin: " << loader.errorString() << '\n';
        return 1;
    }
    addins->InstallTranslations(QLocale());
    if (unattended)
        answering->SetMessageAnswering(KorvaleAddin::MessageAnswering::Unattended);

    // The page takes its container's font and is laid out in fixed places for a narrow
    // 8-point one: at a desktop's wider font its captions would be clipped.
    QWidget window;
    QFont font = window.font();
    font.setPointSize(8);
    font.setStretch(80); // percent
    window.setFont(font);
    auto *layout = new QVBoxLayout(&window);
    ModPage page(*addins, window, QByteArray());
    if (page.Failed())
        return 1;
    layout->addWidget(page.Widget());
    page.Call(QStringLiteral("LoadData"));

    if (unattended) {
        Launch(page);
        return page.Failed() ? 1 : 0;
    }
    auto *start = new QPushButton(QStringLiteral("Start"), &window);
    layout->addWidget(start);
    QObject::connect(start, &QPushButton::clicked, &app, [&] {
        Launch(page);
        app.quit();
    });
    window.show();
    const int status = app.exec();
    return page.Failed() ? 1 : status;
}
