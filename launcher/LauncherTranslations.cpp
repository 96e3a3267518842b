#include "LauncherTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>
#include <memory>
#include <utility>

namespace KorvaleLauncher {

namespace {

const QString kCatalogue = QStringLiteral("korvale-launcher");
const QString kCatalogueFolder = QStringLiteral(":/KorvaleLauncher/translations");

// The application owns each translator; a pointer turns null when its application has gone.
void Install(const QLocale &locale, const QString &name, const QString &folder,
             QList<QPointer<QTranslator>> &installed)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed.append(translator.release());
}

// The first of the user's languages that the launcher speaks: English, in which its texts
// are written, or one it has a catalogue for. Qt's own walk through the list would pass
// over English, which has no catalogue, to a language the user put after it.
QLocale SpokenLocale(const QLocale &locale)
{
    for (const QString &language : locale.uiLanguages()) {
        const QLocale spoken(language);
        QTranslator catalogue;
        if (spoken.language() == QLocale::English ||
            catalogue.load(spoken, kCatalogue, QStringLiteral("_"), kCatalogueFolder))
            return spoken;
    }
    return QLocale(QLocale::English);
}

} // namespace

void InstallTranslations(const QLocale &locale)
{
    static QList<QPointer<QTranslator>> installed;
    qDeleteAll(std::exchange(installed, {})); // a translator removes itself as it goes
    // Qt's own texts (its buttons) follow the launcher's language, not a walk of their own.
    const QLocale spoken = SpokenLocale(locale);
    Install(spoken, kCatalogue, kCatalogueFolder, installed);
    Install(spoken, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            installed);
}

} // namespace KorvaleLauncher
