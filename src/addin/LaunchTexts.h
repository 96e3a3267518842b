#pragma once

#include "BotOptions.h"

#include <QString>

// What the add-in hands the launcher at launch, built from the option values alone.
namespace KorvaleAddin::LaunchTexts {

/// The command-line text placed before "+map": "+set b_skill" and the skill in signed form.
QString CommandLineBeforeMap(const BotOptions &options);

/// The server configuration text placed before the map line, CR LF ended, with a closing
/// empty line.
QString ServerConfigBeforeMap(const BotOptions &options);

} // namespace KorvaleAddin::LaunchTexts
