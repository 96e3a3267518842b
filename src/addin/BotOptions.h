#pragma once

#include <QString>

namespace KorvaleAddin {

/// The page's bot options as plain values, as the settings store keeps them; the defaults
/// are a new page's. Check states are a check box's values: 0 clear, 1 ticked, 2 greyed.
struct BotOptions
{
    QString modDir = QStringLiteral("Talmire");
    int useMod = 1;
    int botSkill = 1;
    QString botNumber = QStringLiteral("4"); ///< the number box's text
    int autoSkill = 0;
    int arena = 0;
    int lastManStanding = 0;
    int randomBots = 0;
};

} // namespace KorvaleAddin
