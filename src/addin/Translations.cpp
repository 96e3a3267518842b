#include <KorvaleAddin/Translations.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace KorvaleAddin {

bool installTranslations(const QLocale &locale)
{
    // The application owns the translator, so the pointer turns null when the application
    // that it was installed on has gone.
    static QPointer<QTranslator> installed;
    delete installed; // a translator removes itself from the application as it goes
    if (!QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("korvaleaddin"), QStringLiteral("_"),
                          QStringLiteral(":/KorvaleAddin/translations")))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();
    return true;
}

} // namespace KorvaleAddin
