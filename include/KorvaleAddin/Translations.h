#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QLocale>

/// \file
/// installTranslations, the library's catalogues for the user's language.

namespace KorvaleAddin {

/**
 * Installs the library's own catalogue for locale on the application, so that the page,
 * the Edit Bot dialog and their message boxes speak the user's language; the catalogues
 * are built into the library. Call it on the application's thread once the application
 * exists and before the page is made; a second call replaces the catalogue that the first
 * installed. The language is the first of locale's languages (QLocale::uiLanguages, the
 * user's list for the system locale) that is English or has a catalogue: with
 * LANGUAGE=en_GB:de the texts stay English, with fr:de they are German. Returns false, and
 * leaves the English texts, when that is English, when no language of the list has a
 * catalogue, or when there is no application yet. Names, settings and files are never
 * translated.
 * @code
 * QApplication app(argc, argv);
 * KorvaleAddin::installTranslations(); // the user's locale
 * @endcode
 */
KORVALEADDIN_EXPORT bool installTranslations(const QLocale &locale = QLocale());

} // namespace KorvaleAddin
