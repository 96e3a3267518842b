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

} // namespace

void InstallTranslations(const QLocale &locale)
{
    static QList<QPointer<QTranslator>> installed;
    qDeleteAll(std::exchange(installed, {})); // a translator removes itself as it goes
    Install(locale, QStringLiteral("korvale-launcher"),
            QStringLiteral(":/KorvaleLauncher/translations"), installed);
    Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            installed);
}

} // namespace KorvaleLauncher
