#pragma once

#include <QLocale>

namespace KorvaleLauncher {

/**
 * Installs, for locale, the launcher's own catalogue (built into the launcher) and Qt's
 * (the standard buttons of message boxes, file dialogs, the command line's own texts, read
 * from Qt's translations folder), replacing those that an earlier call installed. The
 * add-in's catalogue comes with its plugin (AddinHost). A catalogue that is missing leaves
 * its texts in English. Call it once the application exists.
 * @code
 * QApplication app(argc, argv);
 * InstallTranslations(); // the user's locale: LANGUAGE, LC_MESSAGES, LANG
 * @endcode
 */
void InstallTranslations(const QLocale &locale = QLocale());

} // namespace KorvaleLauncher
