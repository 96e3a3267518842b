#pragma once

#include <QString>

// What the add-in hands the launcher at launch, built from the option values alone.
namespace KorvaleAddin::LaunchTexts {

/// The option values that the launch texts read; check states are 0 or 1.
struct Options
{
    int botSkill = 1;
    int autoSkill = 0;
    QString botNumber = QStringLiteral("4"); ///< the number box's text
    int arena = 0;
    int randomBots = 0;
    int lastManStanding = 0;
};

/// The command-line text placed before "+map": "+set b_skill" and the skill in signed form.
QString CommandLineBeforeMap(const Options &options);

/// The server configuration text placed before the map line, CR LF ended, with a closing
/// empty line.
QString ServerConfigBeforeMap(const Options &options);

} // namespace KorvaleAddin::LaunchTexts
