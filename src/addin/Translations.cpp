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
    // The user's languages in the order of their choice. English, in which the texts are
    // written, has no catalogue; Qt's own walk through the list would pass over it to a
    // language the user put after it.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString &language : locale.uiLanguages()) {
        const QLocale spoken(language);
        if (spoken.language() == QLocale::English)
            return false;
        if (translator->load(spoken, QStringLiteral("korvaleaddin"), QStringLiteral("_"),
                             QStringLiteral(":/KorvaleAddin/translations"))) {
            QCoreApplication::installTranslator(translator.get());
            installed = translator.release();
            return true;
        }
    }
    return false;
}

} // namespace KorvaleAddin
