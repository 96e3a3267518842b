/*
 * Turns option values into the console settings for a launch: the skill goes on the command line,
 * and the other bot settings go into the server configuration. Both functions depend on their
 * argument alone.
 */
#include "LaunchTexts.h"

#include "common/Numbers.h"

namespace KorvaleAddin::LaunchTexts {

using Numbers::PlainDecimal;
using Numbers::SignedForm;

QString CommandLineBeforeMap(const BotOptions &options)
{
    return QStringLiteral("+set b_skill ") + SignedForm(options.botSkill);
}

QString ServerConfigBeforeMap(const BotOptions &options)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("set b_autoskill ") + SignedForm(options.autoSkill) + lineEnd +
                   QStringLiteral("set b_number ") +
                   PlainDecimal(Numbers::LeadingValue(options.botNumber)) + lineEnd +
                   QStringLiteral("set b_arena ") + PlainDecimal(options.arena) + lineEnd +
                   QStringLiteral("set b_random ") + PlainDecimal(options.randomBots) + lineEnd;
    // Only a ticked box (1) adds the override; a greyed one (2) leaves it out, just as a clear one
    // (0) does.
    if (options.lastManStanding == 1) {
        text += QStringLiteral("//override deathmatch setting for last man standing mode") +
                lineEnd + QStringLiteral("set deathmatch 5") + lineEnd;
    }
    return text + lineEnd;
}

} // namespace KorvaleAddin::LaunchTexts
